// What the window tells a screen reader beyond what Qt derives by itself.
#pragma once

// Exposes every top-level TForm as a window (a frame on the desktop's
// accessibility bus), so that a screen reader announces its caption when it
// becomes active. Qt gives a plain top-level widget the role of an unnamed
// filler. Installing twice does nothing.
void InstallAccessibleForms();
