// Placeholder: not written yet.
#include "app/main_frame.h"

void MainFrame::ValidateTemplate() {}

void MainFrame::ApplyCorrections() {}
