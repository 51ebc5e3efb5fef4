# The shell activity and the services it uses.
sc_activity(sc_shell shell DEPENDS sc_spine sc_numerals sc_adverts sc_gate sc_settings)
