// A rule that reaches up into the session: the check must refuse it.
#include "rules/fight_menu.h"
#include "session/hlavnimenu.h"
