#pragma once
// The captions of the flat controls as a .ui file gives them.
class QWidget;

// Applies the texts that a .ui file gives the flat controls (navigation panels, flat buttons) as
// the dynamic property "Caption" (translated with the form) to their captions.
void ApplyControlCaptions(QWidget* form);
