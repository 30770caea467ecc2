#pragma once
#include "scenario/objekt.h"
