#pragma once

// Marks the symbols that the shared library exports; everything else is hidden.
#if defined(STRATO_BUILDING_LIBRARY)
#define STRATO_API __attribute__((visibility("default")))
#else
#define STRATO_API
#endif
