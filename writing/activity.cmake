# The writing activity and the services it uses.
sc_activity(sc_writing writing DEPENDS sc_spine sc_numerals sc_adverts)
