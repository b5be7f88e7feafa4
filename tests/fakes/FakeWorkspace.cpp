#include "fakes/FakeWorkspace.h"
