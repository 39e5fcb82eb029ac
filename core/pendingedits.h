#pragma once
// The records a window edits in the data module's datasets, asked about when the window closes
// (TForm::AskAtClose), each in the words that name what is pending (TorvServer::PendingQuestion).
// A window that edits rows of the file declares them at its end of making:
//   AskAtCloseAbout(*this, {&orvServer->strecke, &orvServer->strPunkte});
#include <initializer_list>

class TDataSet;
class TForm;

void AskAtCloseAbout(TForm& window, std::initializer_list<TDataSet*> dataSets);
