# The balloons activity and the services it uses.
sc_activity(sc_balloons balloons DEPENDS sc_spine sc_adverts)
