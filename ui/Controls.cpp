#include "Controls.h"

#include "Accessibility.h"
#include "HandleException.h"
#include "MulDiv.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <utility>

// ---------------------------------------------------------------------------
// Colours and fonts

QColor ColorToRGB(TColor color) {
  const auto value = static_cast<std::uint32_t>(color);
  if ((value & 0x80000000u) == 0)
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
  // Qt has a palette role for window text and for the edit field background,
  // but none for the end colour of an active title bar's gradient. All three
  // are fixed at the values of the usual light desktop scheme, so that the
  // text keeps its contrast on the light blue background under any theme.
  // The low byte alone names the scheme colour.
  switch (static_cast<TColor>(0x80000000u | (value & 0xFF))) {
  case clWindow: // edit field background
    return QColor(0xFF, 0xFF, 0xFF);
  case clWindowText:
    return QColor(0x00, 0x00, 0x00);
  case clGradientActiveCaption: // end colour of an active title bar's gradient
    return QColor(0xB9, 0xD1, 0xEA);
  default:
    return QColor(0x00, 0x00, 0x00);
  }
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

// ---------------------------------------------------------------------------
// TForm

namespace {
// The scrolling client area. Keys never scroll it: only the scroll bars do,
// and moving the focus brings the focused control into view.
class TScrollBox : public QScrollArea {
public:
  using QScrollArea::QScrollArea;

protected:
  void keyPressEvent(QKeyEvent *event) override { event->ignore(); }
};
} // namespace

TForm::TForm(int pixelsPerInch, QWidget *parent)
    : QWidget(parent), pixelsPerInch_(pixelsPerInch), scrollBox_(new TScrollBox(this)),
      clientArea_(new QWidget) {
  // A frame named by its caption for screen readers, not an unnamed filler.
  InstallAccessibleForms();
  // The window itself takes the focus only when the program gives it (a
  // focused control was hidden); a click on the background changes nothing.
  setFocusPolicy(Qt::NoFocus);
  scrollBox_->setObjectName(QStringLiteral("ScrollBox"));
  scrollBox_->setFrameShape(QFrame::NoFrame);
  scrollBox_->setFocusPolicy(Qt::NoFocus);
  scrollBox_->setWidgetResizable(false);
  scrollBox_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scrollBox_->viewport()->setBackgroundRole(QPalette::Window);
  scrollBox_->viewport()->setAutoFillBackground(true);
  clientArea_->setObjectName(QStringLiteral("ClientArea"));
  clientArea_->setAutoFillBackground(false);
  scrollBox_->setWidget(clientArea_);
  scrollBox_->setGeometry(rect());

  // Whatever moves the focus, the focused control is scrolled into view.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
    if (now != nullptr && clientArea_->isAncestorOf(now))
      scrollBox_->ensureWidgetVisible(now, 0, 0);
  });
  connect(qApp, &QGuiApplication::applicationDisplayNameChanged, this,
          [this] { KeepCaptionExact(); });
}

int TForm::ScreenPixelsPerInch() {
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    return qRound(screen->logicalDotsPerInchY());
  return 96;
}

void TForm::ApplySettings(const TFormSettings &settings) {
  settings_ = settings;
  setWindowTitle(QString::fromUtf8(settings.Caption));
  KeepCaptionExact();

  QPalette colours = palette();
  colours.setColor(QPalette::Window, ColorToRGB(settings.Color));
  colours.setColor(QPalette::WindowText, ColorToRGB(clWindowText));
  colours.setColor(QPalette::Text, ColorToRGB(clWindowText));
  colours.setColor(QPalette::Base, ColorToRGB(clWindow));
  setPalette(colours);
  setAutoFillBackground(true);
  setFont(MakeFont(settings.Font.Height, settings.Font.Bold, settings.Font.Italic));

  // move() places the outer top-left corner. Qt sizes a window by its client
  // area, and the frame is known only once the window system has framed the
  // window: until then the client takes the whole outer size, and
  // FitOuterSize() shrinks it by the frame once the frame is reported.
  outerSize_ = QSize(settings.Width, settings.Height);
  move(settings.Left, settings.Top);
  resize(outerSize_);
}

QWidget *TForm::CreateControl(const TControlData &row) {
  QWidget *widget = nullptr;
  const QString text = QString::fromUtf8(row.Text);
  switch (row.Class) {
  case TControlClass::Label: {
    auto *label = new TLabel(clientArea_);
    label->setText(text);
    widget = label;
    break;
  }
  case TControlClass::Edit: {
    auto *edit = new TEdit(clientArea_);
    edit->setText(text);
    widget = edit;
    break;
  }
  case TControlClass::Button: {
    auto *button = new TButton(clientArea_);
    button->setText(text);
    button->setAccessibleName(text);
    widget = button;
    break;
  }
  }
  widget->setObjectName(QString::fromUtf8(row.Name));
  widget->setGeometry(row.Left, row.Top, row.Width, row.Height);
  if (!row.ParentFont)
    widget->setFont(MakeFont(row.Font.Height, row.Font.Bold, row.Font.Italic));
  widget->setVisible(row.Visible);
  widget->installEventFilter(this);
  controls_.push_back({widget, row});

  if (row.TabOrder >= 0) {
    const auto position = static_cast<std::size_t>(row.TabOrder);
    if (tabOrder_.size() <= position)
      tabOrder_.resize(position + 1, nullptr);
    if (tabOrder_[position] != nullptr)
      throw std::logic_error(std::string("two controls at one tab position: ") + row.Name);
    tabOrder_[position] = widget;
  } else {
    widget->setFocusPolicy(Qt::NoFocus);
  }
  return widget;
}

void TForm::FinishLayout(std::span<const TAccessibleName> names) {
  if (std::find(tabOrder_.begin(), tabOrder_.end(), nullptr) != tabOrder_.end())
    throw std::logic_error("gap in the tab order");
  // Qt's own chain follows the same order, for tools that walk it.
  for (std::size_t i = 1; i < tabOrder_.size(); ++i)
    QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
  for (const TAccessibleName &name : names) {
    QWidget *control = FindControl<QWidget>(name.Control);
    control->setAccessibleName(QString::fromUtf8(name.Name));
    control->setAccessibleDescription(QString::fromUtf8(name.Description));
  }

  ScaleControls();
  for (const Control &control : controls_) {
    if (auto *label = qobject_cast<TLabel *>(control.Widget))
      label->AdjustSize();
    else if (auto *edit = qobject_cast<TEdit *>(control.Widget))
      edit->AdjustHeight();
  }
  UpdateScrollRange();
}

void TForm::ScaleControls() {
  const int designed = settings_.PixelsPerInch;
  const int screen = pixelsPerInch_;
  if (screen == designed)
    return;
  // The window font keeps its size in points: its character height follows the resolution.
  const TFontData &windowFont = settings_.Font;
  setFont(
      MakeFont(MulDiv(windowFont.Height, screen, designed), windowFont.Bold, windowFont.Italic));
  const int measured = QFontMetrics(font()).height();
  const int stored = settings_.TextHeight;
  if (measured == stored)
    return;

  for (const Control &control : controls_) {
    const TControlData &row = control.Data;
    const int left = MulDiv(row.Left, measured, stored);
    const int top = MulDiv(row.Top, measured, stored);
    const int width = MulDiv(row.Left + row.Width, measured, stored) - left;
    const int height = MulDiv(row.Top + row.Height, measured, stored) - top;
    control.Widget->setGeometry(left, top, width, height);
    if (!row.ParentFont) {
      // An own font is scaled by its size in points at this resolution.
      const int points = MulDiv(row.Font.Height, 72, screen);
      const int scaledPoints = MulDiv(points, measured, stored);
      control.Widget->setFont(
          MakeFont(MulDiv(scaledPoints, screen, 72), row.Font.Bold, row.Font.Italic));
    }
  }
}

QSize TForm::ScrollRange() const {
  int right = 0;
  int bottom = 0;
  for (const Control &control : controls_) {
    if (!control.Widget->isVisibleTo(clientArea_))
      continue;
    const QRect bounds = control.Widget->geometry();
    right = std::max(right, bounds.x() + bounds.width());
    bottom = std::max(bottom, bounds.y() + bounds.height());
  }
  return {right, bottom};
}

void TForm::UpdateScrollRange() {
  clientArea_->setFixedSize(ScrollRange());
}

bool TForm::IsControl(const QWidget *widget) const {
  return std::any_of(controls_.begin(), controls_.end(),
                     [widget](const Control &control) { return control.Widget == widget; });
}

QWidget *TForm::ActiveControl() const {
  QWidget *focused = focusWidget();
  if (focused != nullptr && IsControl(focused) && focused->isVisibleTo(this))
    return focused;
  return nullptr;
}

bool TForm::SelectNext(QWidget *current, bool forward, bool tabStopsOnly) {
  const int count = static_cast<int>(tabOrder_.size());
  if (count == 0)
    return false;
  const auto found = std::find(tabOrder_.begin(), tabOrder_.end(), current);
  const int start = found != tabOrder_.end() ? static_cast<int>(found - tabOrder_.begin())
                                             : (forward ? -1 : count);
  const int step = forward ? 1 : -1;
  for (int i = 1; i <= count; ++i) {
    QWidget *candidate =
        tabOrder_[static_cast<std::size_t>(((start + step * i) % count + count) % count)];
    const bool tabStop = (candidate->focusPolicy() & Qt::TabFocus) != 0;
    if (candidate->isVisibleTo(this) && candidate->isEnabled() && (tabStop || !tabStopsOnly)) {
      candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  return false;
}

bool TForm::focusNextPrevChild(bool next) {
  // Qt calls this also when the focused control is being hidden, to pass
  // the focus on. Here no control takes it: the window itself keeps the
  // keyboard focus, so a second Enter presses nothing.
  QWidget *focused = focusWidget();
  if (focused != nullptr && IsControl(focused) && !focused->isVisibleTo(this)) {
    setFocus(Qt::OtherFocusReason);
    return true;
  }
  return SelectNext(ActiveControl(), next, true);
}

bool TForm::event(QEvent *event) {
  switch (event->type()) {
  case QEvent::WindowActivate:
    // Sent before Qt restores the focus of the window: when no control holds
    // it, the first qualifying one in the tab order receives it.
    if (ActiveControl() == nullptr)
      SelectNext(nullptr, true, true);
    break;
  case QEvent::Resize:
    // The scrolling client area fills the window; the controls on it never move.
    scrollBox_->setGeometry(rect());
    FitOuterSize();
    break;
  case QEvent::Show:
  case QEvent::Move:
    FitOuterSize();
    break;
  default:
    break;
  }
  return QWidget::event(event);
}

bool TForm::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
    UpdateScrollRange();
  return QWidget::eventFilter(watched, event);
}

void TForm::FitOuterSize() {
  if (outerSizeFitted_ || !isWindow() || windowState() != Qt::WindowNoState)
    return;
  const QWindow *handle = windowHandle();
  if (handle == nullptr)
    return;
  const QMargins frame = handle->frameMargins();
  if (frame.isNull())
    return;
  outerSizeFitted_ = true;
  resize(outerSize_.width() - frame.left() - frame.right(),
         outerSize_.height() - frame.top() - frame.bottom());
}

void TForm::KeepCaptionExact() {
  // Some platforms append the application display name to every window
  // title; the caption is shown exactly as stored, so none may be set.
  // An unset display name reads as the application name, so it is set empty.
  if (!QGuiApplication::applicationDisplayName().isEmpty())
    QGuiApplication::setApplicationDisplayName(QString());
}
