#include "flixkit/FlxError.h"
