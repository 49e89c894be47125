// The program's entry point.
#include "app/editor_app.h"

wxIMPLEMENT_APP(EditorApp);
