#pragma once

#include "app/SettingsServices.h"

#include <QList>
#include <QUuid>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace pelvane {

class DockModel;
class ProfileRow;
class SettingsPage;
class SettingsSwitch;

// The Docks tab: every Dock in its stored order with its switch button, colour, name, shortcut and
// delete button; the two ways to make a new Dock; the Dock's name in the tray; and how to switch
// Docks. Rows are kept by the Dock's id across every change of the layout.
class DocksSettings final : public QWidget {
    Q_OBJECT
public:
    DocksSettings(DockModel& model, SettingsServices services, QWidget* parent = nullptr);

    // The rows in the list's order.
    QList<ProfileRow*> rows() const;
    QPushButton* newEmptyButton() const { return m_newEmpty; }
    QPushButton* newFromCurrentButton() const { return m_newFromCurrent; }
    SettingsSwitch* menuBarSwitch() const { return m_menuBarName; }
    QLabel* keyboardText() const { return m_keyboard; }
    QLabel* linkText() const { return m_link; }

    QSize sizeHint() const override;

private:
    struct Row {
        QUuid id;
        ProfileRow* row;
    };

    void refresh();

    DockModel& m_model;
    SettingsPage* m_page;
    QWidget* m_list;
    QVBoxLayout* m_listLayout;
    QList<Row> m_rows;
    QPushButton* m_newEmpty;
    QPushButton* m_newFromCurrent;
    SettingsSwitch* m_menuBarName;
    QLabel* m_keyboard;
    QLabel* m_link;
};

} // namespace pelvane
