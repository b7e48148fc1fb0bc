#pragma once
// The layer-shell protocol's client code for C++: one of its arguments is named `namespace`. What
// the generated header includes comes first, untouched by the rename.

#include <stddef.h>
#include <stdint.h>
#include <wayland-client.h>

#define namespace layer_namespace
#include "wlr-layer-shell-protocol.h"
#undef namespace
