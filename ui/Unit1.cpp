#include "Unit1.h"

#include "Unit1Layout.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : TForm1(ScreenPixelsPerInch(), parent) {}

TForm1::TForm1(int pixelsPerInch, QWidget *parent) : TForm(pixelsPerInch, parent) {
  setObjectName(QStringLiteral("Form1"));
  LoadLayout<TForm1>(kForm1Settings, kForm1Controls, kForm1AccessibleNames);
  Titel1 = FindControl<TLabel>("Titel1");
  Titel2 = FindControl<TLabel>("Titel2");
  Label_a = FindControl<TLabel>("Label_a");
  Label_b = FindControl<TLabel>("Label_b");
  Label_c = FindControl<TLabel>("Label_c");
  Edit_a = FindControl<TEdit>("Edit_a");
  Edit_b = FindControl<TEdit>("Edit_b");
  Edit_c = FindControl<TEdit>("Edit_c");
  Ende = FindControl<TButton>("Ende");
  Rechnen = FindControl<TButton>("Rechnen");
  neu = FindControl<TButton>("neu");
  Label_x1 = FindControl<TLabel>("Label_x1");
  Label_x2 = FindControl<TLabel>("Label_x2");
  Edit_x2 = FindControl<TEdit>("Edit_x2");
  Edit_x1 = FindControl<TEdit>("Edit_x1");
  Edit_x12 = FindControl<TEdit>("Edit_x12");
  Label_12 = FindControl<TLabel>("Label_12");
  Meldung = FindControl<TEdit>("Meldung");
  Label_x = FindControl<TLabel>("Label_x");
}

void TForm1::EndeClick() {
  close();
}

void TForm1::RechnenClick() {
  // Solves the equation and shows the outcome; written with the window's behaviour.
}

void TForm1::neuClick() {
  // Returns the window to its input state; written with the window's behaviour.
}
