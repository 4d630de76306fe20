// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The main window: the class TForm1 and its one instance Form1.
#pragma once

#include "window/TForm.h"

#include "gleichung/DecimalPoint.h"

class TForm1 : public TForm {
  Q_OBJECT
public:
  TLabel *Titel1 = nullptr;
  TLabel *Titel2 = nullptr;
  TLabel *Label_a = nullptr;
  TLabel *Label_b = nullptr;
  TLabel *Label_c = nullptr;
  TEdit *Edit_a = nullptr;
  TEdit *Edit_b = nullptr;
  TEdit *Edit_c = nullptr;
  TButton *Ende = nullptr;
  TButton *Rechnen = nullptr;
  TButton *neu = nullptr;
  TLabel *Label_x1 = nullptr;
  TLabel *Label_x2 = nullptr;
  TEdit *Edit_x2 = nullptr;
  TEdit *Edit_x1 = nullptr;
  TEdit *Edit_x12 = nullptr;
  TLabel *Label_12 = nullptr;
  TEdit *Meldung = nullptr;
  TLabel *Label_x = nullptr;

  // Creates the window from its stored layout for the primary screen; hidden.
  explicit TForm1(QWidget *parent = nullptr);
  // The same for a screen of the given logical resolution in pixels per inch.
  explicit TForm1(int pixelsPerInch, QWidget *parent = nullptr);

  // The separator the coefficients are read and the roots written with: the
  // user's locale's, read when the window is made and again whenever the
  // user's locale changes. Tests set their own.
  gleichung::DecimalSeparator DecimalSeparator() const { return decimalSeparator_; }
  void SetDecimalSeparator(gleichung::DecimalSeparator separator) { decimalSeparator_ = separator; }

public slots:
  void EndeClick();
  void RechnenClick();
  void neuClick();

protected:
  void changeEvent(QEvent *event) override;

private:
  gleichung::DecimalSeparator decimalSeparator_ = gleichung::DecimalSeparator::OfUserLocale();
};

// The main window; nullptr until the application creates it.
extern TForm1 *Form1;
