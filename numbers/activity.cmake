# The numbers activity and the services it uses.
sc_activity(sc_numbers numbers DEPENDS sc_spine sc_numerals sc_adverts sc_rewards)
