// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "TForm.h"

#include "ExactCaption.h"
#include "MulDiv.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <vector>

namespace {
// Sets a font only where it differs: an equal one would still be passed on to
// every child.
void SetFontIfChanged(QWidget &widget, const QFont &font) {
  if (widget.font() != font || !widget.testAttribute(Qt::WA_SetFont))
    widget.setFont(font);
}

// The scrolling client area. Keys never scroll it: only the scroll bars do,
// and moving the focus brings the focused control into view. Its viewport,
// behind the controls, shows what the window draws around them
// (TForm::PaintClientArea), which may reach beyond the controls' extent.
class TScrollBox : public QScrollArea {
public:
  explicit TScrollBox(TForm *form) : QScrollArea(form), form_(*form) {}

protected:
  void keyPressEvent(QKeyEvent *event) override { event->ignore(); }
  void paintEvent(QPaintEvent *) override {
    QPainter painter(viewport());
    if (widget() != nullptr)
      painter.translate(widget()->pos());
    form_.PaintClientArea(painter);
  }

private:
  const TForm &form_;
};

} // namespace

TForm::TForm(int pixelsPerInch, QWidget *parent)
    : QWidget(parent), pixelsPerInch_(pixelsPerInch), scrollBox_(new TScrollBox(this)),
      clientArea_(new QWidget) {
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
  scrollBox_->setWidget(clientArea_);
  // Set after setWidget(), which fills it: the viewport shows through.
  clientArea_->setAutoFillBackground(false);
  scrollBox_->setGeometry(rect());

  // Whatever moves the focus, the focused control is scrolled into view.
  focusFollower_ =
      connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now != nullptr && clientArea_->isAncestorOf(now))
          scrollBox_->ensureWidgetVisible(now, 0, 0);
        scrollBox_->viewport()->update(); // the focus ring moves
      });
  KeepCaptionsExact();
}

TForm::~TForm() {
  disconnect(focusFollower_);
}

int TForm::ScreenPixelsPerInch() {
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    return qRound(screen->logicalDotsPerInchY());
  return 96;
}

void TForm::ApplySettings(const TFormSettings &settings) {
  settings_ = settings;
  SetExactWindowTitle(*this, QString::fromUtf8(settings.Caption));

  // Made on first use, the look has read the desktop's preferences by now:
  // the first frame is already in the right scheme. The controls take their
  // colours from the window's palette; buttons keep its own button colours.
  WindowLook::Instance().Follow(*this, {TLookPart::Window, settings.Color});
  colours_ = WindowLook::Instance().FormColours(settings.Color);
  setAutoFillBackground(true);
  setFont(MakeFont(settings.Font.Height, settings.Font.Bold, settings.Font.Italic));

  // move() places the outer top-left corner. Qt sizes a window by its client
  // area, and the frame is known only once the window system has framed the
  // window: until then the client takes the whole outer size, and
  // FitOuterSize() shrinks it by the frame once the frame is reported.
  outerSize_ = ScaledOuterSize();
  move(settings.Left, settings.Top);
  resize(outerSize_);
}

void TForm::PaintClientArea(QPainter &painter) const {
  std::vector<QRect> framed;
  if (colours_.Frames) {
    for (const Control &control : controls_) {
      if (control.Data.Class != TControlClass::Label && control.Widget->isVisibleTo(clientArea_))
        framed.push_back(control.Widget->geometry());
    }
  }
  const QWidget *focused = ActiveControl();
  PaintFocusAndFrames(painter, colours_, framed,
                      focused != nullptr && isActiveWindow()
                          ? std::optional<QRect>(focused->geometry())
                          : std::nullopt);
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

  LayOutControls();
  laidOut_ = true;
}

void TForm::LayOutControls() {
  // The layout's resolution rule: on a screen of another resolution than the
  // layout's, the window font keeps its size in points, and when its line
  // height changes with it, the controls are scaled by the line heights and an
  // own font keeps its size in points too.
  const int designed = settings_.PixelsPerInch;
  const int screen = pixelsPerInch_;
  const TFontData &windowFont = settings_.Font;
  const int stored = settings_.TextHeight;
  int windowFontHeight = windowFont.Height;
  int measured = stored;
  if (screen != designed) {
    windowFontHeight = MulDiv(windowFont.Height, screen, designed);
    measured =
        QFontMetrics(MakeFont(windowFontHeight, windowFont.Bold, windowFont.Italic)).height();
  }
  // Then the desktop's text size, where the program applies it itself: every
  // place, size and font grows by the same factor.
  const double scale = textScale_;
  SetFontIfChanged(*this,
                   MakeFont(ScaledBy(windowFontHeight, scale), windowFont.Bold, windowFont.Italic));
  for (const Control &control : controls_) {
    const TControlData &row = control.Data;
    int left = row.Left;
    int top = row.Top;
    int right = row.Left + row.Width;
    int bottom = row.Top + row.Height;
    int fontHeight = row.Font.Height;
    if (measured != stored) {
      left = MulDiv(left, measured, stored);
      top = MulDiv(top, measured, stored);
      right = MulDiv(right, measured, stored);
      bottom = MulDiv(bottom, measured, stored);
      // An own font is scaled by its size in points at this resolution.
      const int points = MulDiv(row.Font.Height, 72, screen);
      fontHeight = MulDiv(MulDiv(points, measured, stored), screen, 72);
    }
    // Edges, not sizes, are scaled: controls that meet keep meeting.
    left = ScaledBy(left, scale);
    top = ScaledBy(top, scale);
    control.Widget->setGeometry(left, top, ScaledBy(right, scale) - left,
                                ScaledBy(bottom, scale) - top);
    if (!row.ParentFont)
      SetFontIfChanged(*control.Widget,
                       MakeFont(ScaledBy(fontHeight, scale), row.Font.Bold, row.Font.Italic));
    if (auto *label = qobject_cast<TLabel *>(control.Widget)) {
      label->AdjustSize();
    } else if (auto *edit = qobject_cast<TEdit *>(control.Widget)) {
      edit->SetBorderAllowance(ScaledBy(TEdit::kBorderAllowance, scale));
      edit->AdjustHeight();
    }
  }
  UpdateScrollRange();
}

void TForm::FollowTextSize() {
  const double scale = WindowLook::Instance().TextScale();
  const bool rescaled = scale != textScale_;
  textScale_ = scale;
  if (!laidOut_)
    return; // the layout is made at this size
  if (rescaled) {
    LayOutControls();
    outerSize_ = ScaledOuterSize();
  }
  const QWindow *handle = windowHandle();
  const bool ratioChanged =
      handle != nullptr && fittedRatio_ != 0 && handle->devicePixelRatio() != fittedRatio_;
  if (!rescaled && !ratioChanged)
    return;
  RefitOuterSize(ratioChanged);
  // The focused control stays in view, wherever it went.
  if (QWidget *focused = ActiveControl())
    scrollBox_->ensureWidgetVisible(focused, 0, 0);
}

QSize TForm::ScaledOuterSize() const {
  return {ScaledBy(settings_.Width, textScale_), ScaledBy(settings_.Height, textScale_)};
}

void TForm::RefitOuterSize(bool ratioChanged) {
  // A maximised or minimised window keeps what the window system gave it.
  if (!isWindow() || windowState() != Qt::WindowNoState)
    return;
  // Grows or shrinks in place: the top left corner stays.
  QWindow *handle = windowHandle();
  if (!outerSizeFitted_ || handle == nullptr) {
    // Not framed yet (or never, where the window system draws no frame).
    resize(outerSize_);
    return;
  }
  const QMargins frame = handle->frameMargins();
  resize(outerSize_.width() - frame.left() - frame.right(),
         outerSize_.height() - frame.top() - frame.bottom());
  fittedRatio_ = handle->devicePixelRatio();
  if (ratioChanged)
    FitToDevicePixelRatio(*this);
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
    scrollBox_->viewport()->update(); // the focus ring shows in the active window only
    break;
  case QEvent::Resize:
    // The scrolling client area fills the window; the controls on it never move.
    scrollBox_->setGeometry(rect());
    FitOuterSize();
    break;
  case QEvent::Show:
    // The native window exists now: its exposures come to eventFilter().
    if (QWindow *handle = windowHandle(); handle != nullptr && ResendsSizeOnExpose())
      handle->installEventFilter(this);
    FitOuterSize();
    break;
  case QEvent::Move:
    FitOuterSize();
    break;
  case QEvent::WindowDeactivate:
    scrollBox_->viewport()->update(); // the focus ring shows in the active window only
    break;
  case QEvent::PaletteChange:
    // The look gave the window its palette: the focus ring and the frames,
    // which the palette has no roles for, change with it.
    colours_ = WindowLook::Instance().FormColours(settings_.Color);
    scrollBox_->viewport()->update();
    break;
  default:
    if (event->type() == WindowLook::TextSizeChange()) {
      FollowTextSize();
      return true;
    }
    break;
  }
  return QWidget::event(event);
}

bool TForm::eventFilter(QObject *watched, QEvent *event) {
  if (watched == windowHandle()) {
    if (event->type() == QEvent::Expose)
      ResendSize();
    return QWidget::eventFilter(watched, event);
  }
  switch (event->type()) {
  case QEvent::ShowToParent:
  case QEvent::HideToParent:
    UpdateScrollRange();
    break;
  case QEvent::KeyPress:
    if (auto *button = qobject_cast<TButton *>(watched)) {
      switch (static_cast<const QKeyEvent *>(event)->key()) {
      case Qt::Key_Left:
      case Qt::Key_Up:
        SelectNext(button, false, false);
        return true;
      case Qt::Key_Right:
      case Qt::Key_Down:
        SelectNext(button, true, false);
        return true;
      default:
        break;
      }
    }
    break;
  default:
    break;
  }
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
  fittedRatio_ = handle->devicePixelRatio();
  resize(outerSize_.width() - frame.left() - frame.right(),
         outerSize_.height() - frame.top() - frame.bottom());
}

bool TForm::ResendsSizeOnExpose() {
  // "wayland", "wayland-egl", ...
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void TForm::ResendSize() {
  // The Wayland toolkit drops the window geometry of a resize made while it
  // counts the window as hidden (the compositor has not answered its last
  // frame within 100 ms: a busy or stalled compositor, a window out of
  // sight), and does not send it again when the window shows: the compositor
  // would keep the old size around the new, smaller or larger, contents. So
  // each time the window is exposed, its size is stated once more; a size the
  // compositor already has changes nothing.
  QWindow *handle = windowHandle();
  if (handle == nullptr || !handle->isExposed() || !isWindow() ||
      windowState() != Qt::WindowNoState)
    return;
  handle->resize(handle->size());
}
