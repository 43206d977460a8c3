#pragma once

// The classes a screen's header names only by pointer or reference, declared
// once for every screen header: the Qt widgets a screen keeps as members, the
// till it works for and the touch keys and fields of this layer. A header
// that stores one of them by value, or calls into it, includes its own header
// as before.

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QTableWidget;
class QTimeEdit;
class QTimer;
class QWidget;

namespace tpv {

class App;

namespace ui {
class TouchButton;
class TouchEdit;
} // namespace ui

} // namespace tpv
