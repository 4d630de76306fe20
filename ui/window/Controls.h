// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The three kinds of control a stored window holds (the window itself is
// TForm, in TForm.h). Each class adds to its Qt base only what the program's
// window needs and Qt does not do by itself.
//
//   TLabel                  static text that sizes itself to its caption
//   TEdit                   single-line edit box, selects all when entered
//   TButton                 push button: Enter presses it (the window moves
//                           the focus on the arrow keys)
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

class TLabel : public QLabel {
  Q_OBJECT
public:
  explicit TLabel(QWidget *parent);
  // Width of the caption on one line in the label's font, and that font's line height.
  void AdjustSize();

protected:
  void changeEvent(QEvent *event) override;
};

class TEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TEdit(QWidget *parent);
  // The font's line height plus eight thin borders of one pixel; the width stays.
  void AdjustHeight();

protected:
  void changeEvent(QEvent *event) override;
  // The edit menu, in the window's look (WindowLook).
  void contextMenuEvent(QContextMenuEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;

private:
  bool focusedByMouse_ = false;
};

class TButton : public QPushButton {
  Q_OBJECT
public:
  explicit TButton(QWidget *parent);
  // The handler runs on every click; whatever it throws goes to HandleException.
  void SetOnClick(std::function<void()> handler);

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  std::function<void()> onClick_;
};
