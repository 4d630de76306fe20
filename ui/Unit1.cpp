// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "Unit1.h"

#include "Unit1Layout.h"
#include "accessibility/Announcement.h"

#include "gleichung/Core.h"

#include <QEvent>
#include <QStringList>

#include <exception>
#include <initializer_list>
#include <utility>

namespace {

// The coefficient exactly as typed, handed to the core as UTF-8.
double Coefficient(const TEdit *edit, gleichung::DecimalSeparator separator) {
  return gleichung::ParseCoefficient(edit->text().toStdString(), separator);
}

// Writes a text and shows its beginning, as an edit box does when a program
// sets its text (Qt would scroll a long root to its end).
void SetText(TEdit *edit, const QString &text) {
  edit->setText(text);
  edit->setCursorPosition(0);
}

void SetRoot(TEdit *edit, double root, gleichung::DecimalSeparator separator) {
  SetText(edit, QString::fromStdString(gleichung::FormatRoot(root, separator)));
}

// Edit_x12 stands behind "x1 = x2 =" for a double root and behind "x =" for
// the linear root: a screen reader names it as the label in front of it reads.
void NameAfterLabel(TEdit *edit, const TLabel *label) {
  edit->setAccessibleName(label->text());
}

void SetVisible(std::initializer_list<QWidget *> controls, bool visible) {
  for (QWidget *control : controls)
    control->setVisible(visible);
}

// What a calculation shows, as a screen reader announces it: the message,
// then each root behind its label ("x1 = 2,00, x2 = 1,00").
QString Outcome(const TForm1 &form) {
  QStringList parts;
  if (form.Meldung->isVisibleTo(&form))
    parts << form.Meldung->text();
  const std::pair<const TLabel *, const TEdit *> roots[] = {{form.Label_x1, form.Edit_x1},
                                                            {form.Label_x2, form.Edit_x2},
                                                            {form.Label_12, form.Edit_x12},
                                                            {form.Label_x, form.Edit_x12}};
  for (const auto &[label, root] : roots)
    if (label->isVisibleTo(&form))
      parts << label->text() + QLatin1Char(' ') + root->text();
  return parts.join(QStringLiteral(", "));
}

// Tells a screen reader once what a calculation shows, when the handler ends:
// after the last root is written. Where an error ends it early (the linear
// message stays when its root overflows), the error box comes first and the
// message is heard once the box is closed and the window active again.
class AnnounceOutcomeAtEnd {
public:
  explicit AnnounceOutcomeAtEnd(TForm1 &form) : form_(form) {}
  AnnounceOutcomeAtEnd(const AnnounceOutcomeAtEnd &) = delete;
  AnnounceOutcomeAtEnd &operator=(const AnnounceOutcomeAtEnd &) = delete;
  ~AnnounceOutcomeAtEnd() {
    // Spoken without moving the focus, which stays off every control.
    const QString outcome = Outcome(form_);
    if (outcome.isEmpty())
      WithdrawAnnouncement(&form_);
    else if (std::uncaught_exceptions() > errorsBefore_)
      AnnounceWhenActiveAgain(&form_, outcome);
    else
      Announce(&form_, outcome);
  }

private:
  TForm1 &form_;
  const int errorsBefore_ = std::uncaught_exceptions();
};

} // namespace

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : TForm1(ScreenPixelsPerInch(), parent) {}

TForm1::TForm1(int pixelsPerInch, QWidget *parent) : TForm(pixelsPerInch, parent) {
  setObjectName(QStringLiteral("Form1"));
  // The click handlers by the names the layout rows give them.
  static constexpr TClickHandler<TForm1> kClickHandlers[] = {
      {"EndeClick", &TForm1::EndeClick},
      {"RechnenClick", &TForm1::RechnenClick},
      {"neuClick", &TForm1::neuClick},
  };
  LoadLayout<TForm1>(kForm1Settings, kForm1Controls, kForm1AccessibleNames, kClickHandlers);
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

void TForm1::changeEvent(QEvent *event) {
  // The user's locale changed (the application passes that on to its
  // windows): numbers are read and written the new way from now on. A
  // control's own locale is no such change.
  if (event->type() == QEvent::LocaleChange && isWindow())
    decimalSeparator_ = gleichung::DecimalSeparator::OfUserLocale();
  TForm::changeEvent(event);
}

void TForm1::EndeClick() {
  close();
}

// Errors are not caught here: a text that is no number or a value beyond the
// double range leaves the handler at once and is reported by the
// application; the window stays as far as the handler got.
void TForm1::RechnenClick() {
  using gleichung::SolveQuadratic;
  using gleichung::TSolveKind;

  const AnnounceOutcomeAtEnd announce(*this);
  Rechnen->setVisible(false);
  neu->setVisible(true);

  const double a = Coefficient(Edit_a, decimalSeparator_);
  const double b = Coefficient(Edit_b, decimalSeparator_);
  const double c = Coefficient(Edit_c, decimalSeparator_);

  if (gleichung::IsLinear(a, b)) {
    // The message stands before the root is computed, so it stays visible
    // when the linear root overflows.
    Meldung->setVisible(true);
    SetText(Meldung, QStringLiteral("Es ist eine lineare Gleichung"));
  }

  const gleichung::TSolveResult result = SolveQuadratic(a, b, c);
  switch (result.Kind) {
  case TSolveKind::skLinear:
    Edit_x12->setVisible(true);
    SetRoot(Edit_x12, result.X1, decimalSeparator_);
    Label_x->setVisible(true);
    NameAfterLabel(Edit_x12, Label_x);
    break;
  case TSolveKind::skTwoRoots:
    SetVisible({Edit_x1, Edit_x2, Label_x1, Label_x2}, true);
    SetRoot(Edit_x1, result.X1, decimalSeparator_);
    SetRoot(Edit_x2, result.X2, decimalSeparator_);
    break;
  case TSolveKind::skDoubleRoot:
    SetVisible({Edit_x12, Label_12}, true);
    SetRoot(Edit_x12, result.X1, decimalSeparator_);
    NameAfterLabel(Edit_x12, Label_12);
    break;
  case TSolveKind::skNoRealRoot:
    Meldung->setVisible(true);
    SetText(Meldung, QStringLiteral("Gleichung hat keine reelle Lösung"));
    break;
  case TSolveKind::skNoSolution:
    Meldung->setVisible(true);
    SetText(Meldung, QStringLiteral("Diese Gleichung hat keine Lösung"));
    break;
  case TSolveKind::skEveryX:
    Meldung->setVisible(true);
    SetText(Meldung, QStringLiteral("Gleichung ist für jedes x erfüllt"));
    break;
  }
}

void TForm1::neuClick() {
  WithdrawAnnouncement(this);
  SetVisible({Edit_x1, Edit_x2, Edit_x12, Label_12, Label_x, Label_x1, Label_x2, Meldung}, false);
  Rechnen->setVisible(true);
  neu->setVisible(false);
  for (TEdit *coefficient : {Edit_a, Edit_b, Edit_c})
    SetText(coefficient, QStringLiteral("0"));
  // Entered by a program call, the box selects its "0" so that typing replaces it.
  Edit_a->setFocus(Qt::OtherFocusReason);
}
