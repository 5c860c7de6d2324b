#pragma once

#include "core/layout/DockProfile.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace pelvane {

class DockModel;
class ProfileColorPicker;

// One Dock in the Docks tab: the switch button, the colour menu, the name field, the shortcut that
// switches to it and the delete button. A row lives as long as its Dock: a redraw hands it a fresh
// copy of the profile and never touches the name field, so typing keeps focus, cursor and undo.
// The field is filled from the stored name when the row first comes into view; from then on every
// edit renames the Dock to the trimmed text, unless that is empty.
class ProfileRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 10;
    static constexpr int switchSymbolSize = 20;
    static constexpr int lastNumberWithShortcut = 9;

    ProfileRow(DockModel& model, DockProfile profile, int number, QWidget* parent = nullptr);

    const DockProfile& profile() const { return m_profile; }
    int number() const { return m_number; }
    // A fresh copy of the profile and its place in the list.
    void setProfile(DockProfile profile, int number);

    // Renames the Dock to the field's text without blanks at either end, unless that is empty or
    // the name already.
    void commit();

    QToolButton* switchButton() const { return m_switchButton; }
    ProfileColorPicker* colorPicker() const { return m_colorPicker; }
    QLineEdit* nameField() const { return m_nameField; }
    QLabel* shortcutLabel() const { return m_shortcut; }
    QToolButton* deleteButton() const { return m_deleteButton; }

    // The shortcut label's text for a Dock's number in Qt's words for the keys ("Ctrl+Alt+3").
    static QString shortcutText(int number);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showProfile();

    DockModel& m_model;
    DockProfile m_profile;
    int m_number;
    bool m_filled = false;
    QToolButton* m_switchButton;
    ProfileColorPicker* m_colorPicker;
    QLineEdit* m_nameField;
    QLabel* m_shortcut;
    QToolButton* m_deleteButton;
};

} // namespace pelvane
