// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// TForm: a window built from stored layout data. It loads the rows of
// controls, applies the layout's resolution scaling and the desktop's text
// size where the toolkit does not (WindowLook::TextScale), gives the focus by
// the tab order and scrolls its client area when the controls do not fit.
#pragma once

#include "Controls.h"
#include "LayoutData.h"
#include "look/WindowLook.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class QPainter;
class QScrollArea;

// A click handler of a window class, by the name the layout rows give it.
template <class Form> struct TClickHandler {
  const char *Name;
  void (Form::*Handler)();
};

class TForm : public QWidget {
  Q_OBJECT
public:
  // pixelsPerInch: the logical resolution of the screen the window is made for.
  explicit TForm(int pixelsPerInch, QWidget *parent = nullptr);
  ~TForm() override;

  // The logical vertical resolution of the primary screen, in pixels per inch.
  static int ScreenPixelsPerInch();

  int PixelsPerInch() const { return pixelsPerInch_; }
  // The widget the controls live on, in client-area coordinates; it scrolls.
  QWidget *ClientArea() const { return clientArea_; }
  QScrollArea *ScrollBox() const { return scrollBox_; }
  // The largest right and bottom edges of the visible controls.
  QSize ScrollRange() const;
  // The outer size the layout asks for, frame included, at the text size.
  QSize OuterSize() const { return outerSize_; }
  // The factor the layout is grown by for the desktop's text size (1 where
  // the toolkit applies it, or none is set).
  double TextScale() const { return textScale_; }
  // Controls by tab position.
  const std::vector<QWidget *> &TabOrder() const { return tabOrder_; }
  // The control that holds the window's focus, or nullptr when none does.
  QWidget *ActiveControl() const;

  // Moves the focus to the next (or previous) qualifying control after
  // `current` in the tab order, wrapping around; from nullptr it searches
  // from the first (or last) position. Returns false when none qualifies.
  bool SelectNext(QWidget *current, bool forward, bool tabStopsOnly);

  // What the client area draws beneath the controls: the focus ring around
  // the focused control and, in a high-contrast scheme, the frames of the
  // boxes and buttons in the text colour.
  void PaintClientArea(QPainter &painter) const;

protected:
  // Makes the controls of `rows`; a button's handler is the one of
  // `handlers` its row names.
  template <class Form>
  void LoadLayout(const TFormSettings &settings, std::span<const TControlRow> rows,
                  std::span<const TAccessibleName> names,
                  std::span<const TClickHandler<Form>> handlers);

  template <class T> T *FindControl(const char *name) const {
    if (auto *control =
            clientArea_->findChild<T *>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly))
      return control;
    throw std::logic_error(std::string("control missing from the layout: ") + name);
  }

  bool event(QEvent *event) override;
  bool focusNextPrevChild(bool next) override;
  // Keeps the scroll range to the visible controls, moves the focus from a
  // button on the arrow keys, along the tab order, and states the window's
  // size again when its native window is exposed (ResendSize).
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct Control {
    QWidget *Widget;
    TControlData Data;
  };

  void ApplySettings(const TFormSettings &settings);
  QWidget *CreateControl(const TControlData &data);
  void FinishLayout(std::span<const TAccessibleName> names);
  // Places and sizes every control and its font by the layout, the
  // resolution rule and the text size.
  void LayOutControls();
  // Takes the look's text size: lays the controls out again and fits the
  // window in place, also where the toolkit's device pixel ratio changed.
  void FollowTextSize();
  QSize ScaledOuterSize() const;
  void RefitOuterSize(bool ratioChanged);
  void UpdateScrollRange();
  void FitOuterSize();
  // Whether the window's size is stated again each time it is exposed
  // (ResendSize), where the toolkit may have dropped it.
  static bool ResendsSizeOnExpose();
  void ResendSize();
  bool IsControl(const QWidget *widget) const;

  int pixelsPerInch_;
  TFormSettings settings_{};
  TFormColours colours_; // as the look gives them, for the layout's colour
  QScrollArea *scrollBox_;
  QWidget *clientArea_;
  // Follows the application's focus; undone before the controls go, whose
  // destruction moves the focus while this window is no TForm any more.
  QMetaObject::Connection focusFollower_;
  std::vector<Control> controls_;
  std::vector<QWidget *> tabOrder_;
  QSize outerSize_;
  bool outerSizeFitted_ = false;
  double textScale_ = 1.0;
  bool laidOut_ = false;
  qreal fittedRatio_ = 0; // the device pixel ratio the outer size was fitted at
};

template <class Form>
void TForm::LoadLayout(const TFormSettings &settings, std::span<const TControlRow> rows,
                       std::span<const TAccessibleName> names,
                       std::span<const TClickHandler<Form>> handlers) {
  ApplySettings(settings);
  for (const TControlRow &row : rows) {
    QWidget *control = CreateControl(row);
    if (row.OnClick == nullptr)
      continue;
    auto *button = qobject_cast<TButton *>(control);
    if (button == nullptr)
      throw std::logic_error(std::string("click handler on a control that is no button: ") +
                             row.Name);
    const auto handler =
        std::find_if(handlers.begin(), handlers.end(), [&row](const TClickHandler<Form> &h) {
          return std::string_view(h.Name) == row.OnClick;
        });
    if (handler == handlers.end())
      throw std::logic_error(std::string("no click handler named ") + row.OnClick);
    Form *form = static_cast<Form *>(this);
    button->SetOnClick([form, method = handler->Handler] { (form->*method)(); });
  }
  FinishLayout(names);
}
