# The shapes activity and the services it uses.
sc_activity(sc_shapes shapes DEPENDS sc_spine sc_adverts)
