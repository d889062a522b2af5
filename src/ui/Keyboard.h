#pragma once

class QAbstractItemView;
class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

// Keyboard use shared by every screen, so that a clerk can work without the mouse: Enter accepts
// and Escape cancels a dialog, Enter on a grid row does what a double-click does, Tab leaves a
// grid instead of walking its cells, and a list screen's search box takes the focus (Ctrl+F
// brings it back).
namespace Keyboard {

// Called for every dialog the screen registry creates. Marks the accepting button as the
// dialog's default when the dialog marked none (see acceptingButton), again whenever the dialog
// is shown or Enter is pressed (buttons come and go with the dialog's mode). Enter in a widget
// with an Enter action of its own (ownsEnter) does only that action. Tab leaves multi-line text
// boxes instead of typing a tab character. A dialog that gave no widget the focus opens with
// it in its first box (its search box, if it names one).
void prepareDialog(QDialog *dialog);

// The button Enter presses when the dialog marked none: the first shown button, in the order of
// these words, whose caption's first word (a letter-spaced caption read as one word) is the word:
// Save, OK, Select, Update, Approve, Assign(ed), Add, Apply, Create, Generate, Change, Move,
// Attach, Set, Print, Yes, Load, Done, Close, Edit (the save button of some forms reads "Edit");
// an icon button's tooltip counts as its caption.
// Nothing destructive (Delete, Reset, Cancel, Null ...) is ever chosen; nullptr when no button
// qualifies.
QPushButton *acceptingButton(const QDialog *dialog);

// Whether Enter in the widget has a meaning of its own, so it must not also accept the dialog:
// a line edit whose Enter the screen connected (a search run on Enter), or a widget or one of
// its parents marked with setOwnsEnter. (Multi-line boxes keep Enter for new lines anyway.)
bool ownsEnter(const QWidget *widget);
void setOwnsEnter(QWidget *widget, bool owns = true);

// Called for every list grid (Grids::create): Enter on a row emits doubleClicked and activated
// for the current row when the screen connected either (and nothing else happens); otherwise
// Enter reaches the dialog. Tab moves on to the next widget; a grid entered with the keyboard
// shows its current row selected.
void prepareGrid(QAbstractItemView *grid);

// Called for every frame: when it is shown its search box takes the focus, and Ctrl+F gives
// it the focus again (with its text selected, so typing replaces the last search). Tab leaves
// its multi-line text boxes, as in dialogs.
void prepareFrame(QWidget *frame);
// Names a box as its screen's search box (ListLayout does it for its boxes).
void markSearchBox(QLineEdit *box);
// The search box of a screen: the first box marked under it, shown or not; nullptr if none.
QLineEdit *searchBoxOf(const QWidget *screen);
// Gives the screen's search box the focus; false when it has none that can take it.
bool focusSearchBox(QWidget *screen);

} // namespace Keyboard
