/*
 * The shared window pointer starts null, so screen code tests it before use.
 */
#include "screens/form_window.h"

FormWindow* Form = nullptr;
