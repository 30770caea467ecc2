// The session drawing with a toolkit: the check must refuse it.
#include "rules/fight_menu.h"
#include <QWidget>
