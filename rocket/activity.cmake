# The rocket activity and the services it uses.
sc_activity(sc_rocket rocket DEPENDS sc_spine sc_numerals sc_choices sc_album sc_adverts)
