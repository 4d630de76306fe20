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
  outerSize_ = QSize(settings.Width, settings.Height);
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
    scrollBox_->viewport()->update(); // the focus ring shows in the active window only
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
    break;
  }
  return QWidget::event(event);
}

bool TForm::eventFilter(QObject *watched, QEvent *event) {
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
  resize(outerSize_.width() - frame.left() - frame.right(),
         outerSize_.height() - frame.top() - frame.bottom());
}
