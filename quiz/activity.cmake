# The quiz activity and the services it uses.
sc_activity(sc_quiz quiz DEPENDS sc_spine sc_choices sc_album sc_adverts)
