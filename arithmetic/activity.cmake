# The arithmetic activity and the services it uses.
sc_activity(sc_arithmetic arithmetic DEPENDS sc_spine sc_choices sc_album sc_adverts)
