#include "Controls.h"
#include "TForm.h"

#include "HandleException.h"
#include "SchemeColours.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

// ---------------------------------------------------------------------------
// Colours and fonts

QColor ColorToRGB(TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  if ((value & 0x80000000u) == 0)
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
  // The low byte alone names the scheme colour, taken from the palette of the moment.
  return SchemeColour(std::uint8_t(value & 0xFF), QGuiApplication::palette());
}

QFont MakeFont(int characterHeight, bool bold, bool italic) {
  // DejaVu Sans ships with every Debian system. Its condensed width (from
  // fonts-dejavu-extra; otherwise Qt narrows the regular face) is close to
  // the width the layout was drawn with: at the normal width the captions
  // "a =", "b =", "c =" and "x1 = x2 =" would run into their edit boxes.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setStretch(QFont::SemiCondensed);
  // Qt's pixel size is the em height, which is exactly the character height
  // without internal leading that the layout stores; no conversion is needed.
  font.setPixelSize(characterHeight);
  font.setBold(bold);
  font.setItalic(italic);
  // Light (vertical-only) hinting keeps the glyph advances at their design
  // values, so label widths do not depend on the machine's hinting settings.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

// ---------------------------------------------------------------------------
// TLabel

TLabel::TLabel(QWidget *parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(false);
  setMargin(0);
  setIndent(0);
  setContentsMargins(0, 0, 0, 0);
}

void TLabel::AdjustSize() {
  const QFontMetrics metrics(font());
  resize(metrics.horizontalAdvance(text()), metrics.height());
}

void TLabel::changeEvent(QEvent *event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange)
    AdjustSize();
}

// ---------------------------------------------------------------------------
// TEdit

namespace {
void HideSelectionWhileInactive(QLineEdit &edit) {
  // A selection shows only while the box has the focus in the active window.
  // Qt takes it away when the focus moves on within the window, but keeps it,
  // drawn in the inactive colours, while another window is active: there the
  // selected text is drawn like any other text. The colours follow the box's
  // own, so they are taken again whenever its palette changes.
  QPalette colours = edit.palette();
  const QColor base = colours.color(QPalette::Inactive, QPalette::Base);
  const QColor text = colours.color(QPalette::Inactive, QPalette::Text);
  if (colours.color(QPalette::Inactive, QPalette::Highlight) == base &&
      colours.color(QPalette::Inactive, QPalette::HighlightedText) == text)
    return;
  colours.setColor(QPalette::Inactive, QPalette::Highlight, base);
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
  edit.setPalette(colours);
}
} // namespace

TEdit::TEdit(QWidget *parent) : QLineEdit(parent) {
  setFocusPolicy(Qt::StrongFocus);
  HideSelectionWhileInactive(*this);
}

void TEdit::AdjustHeight() {
  // Eight times the thin border height, which is one pixel.
  constexpr int kBorderAllowance = 8;
  const QFontMetrics metrics(font());
  resize(width(), metrics.height() + kBorderAllowance);
}

void TEdit::changeEvent(QEvent *event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange)
    AdjustHeight();
  else if (event->type() == QEvent::PaletteChange)
    HideSelectionWhileInactive(*this);
}

void TEdit::focusInEvent(QFocusEvent *event) {
  QLineEdit::focusInEvent(event);
  switch (event->reason()) {
  case Qt::MouseFocusReason:
    // Which button gave the focus is known only in the press that follows.
    focusedByMouse_ = true;
    break;
  case Qt::ActiveWindowFocusReason:
  case Qt::PopupFocusReason:
    // The box already had the focus and gets it back: keep its selection.
    break;
  default:
    // Entered by key or by the program: typing replaces the whole text.
    selectAll();
    break;
  }
}

void TEdit::focusOutEvent(QFocusEvent *event) {
  focusedByMouse_ = false;
  QLineEdit::focusOutEvent(event);
}

void TEdit::mousePressEvent(QMouseEvent *event) {
  const bool enteredByThisPress = std::exchange(focusedByMouse_, false);
  QLineEdit::mousePressEvent(event);
  // A left click places the caret; any other button that brings the focus
  // selects the whole text, as entering by key does.
  if (enteredByThisPress && event->button() != Qt::LeftButton)
    selectAll();
}

// ---------------------------------------------------------------------------
// TButton

TButton::TButton(QWidget *parent) : QPushButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Drawn as the window's default button while it holds the focus, and only then.
  setAutoDefault(true);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onClick_)
      RunGuarded(onClick_);
  });
}

void TButton::SetOnClick(std::function<void()> handler) {
  onClick_ = std::move(handler);
}

void TButton::keyPressEvent(QKeyEvent *event) {
  constexpr auto kBlocking = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
  switch (event->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // Qt presses a button on Enter only inside dialogs; here a focused
    // button always is, unless a modifier is held.
    if (event->modifiers() & kBlocking) {
      event->ignore();
    } else {
      event->accept();
      click();
    }
    return;
  case Qt::Key_Left:
  case Qt::Key_Up:
  case Qt::Key_Right:
  case Qt::Key_Down:
    if (auto *form = qobject_cast<TForm *>(window())) {
      const bool forward = event->key() == Qt::Key_Right || event->key() == Qt::Key_Down;
      form->SelectNext(this, forward, false);
      event->accept();
      return;
    }
    break;
  default:
    break;
  }
  QPushButton::keyPressEvent(event);
}
