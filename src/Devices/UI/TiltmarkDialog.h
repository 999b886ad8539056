#pragma once

#include "Utility/UI/TrevaloMessageBox.h"

#include <QList>
#include <QPair>
#include <QPointer>

class ApplicationExtended_Interface;
class TiltmarkDevice;
class TiltmarkMainArray_Interface;
class TiltmarkTableView;

namespace Trevalo
{
// Asks, after a project was read, which main array each inclinometer unit
// belongs to. Every pick goes to the unit at once; Cancel (or Escape) first
// gives every unit back the array it had when the dialog opened. exec()
// answers OK or Cancel.
class TiltmarkDialog : public kvDialogs::TrevaloMessageBox
{
    Q_OBJECT

public:
    TiltmarkDialog(ApplicationExtended_Interface* application, QWidget* parent);

    void setupUi();
    void retranslateUi();
    TiltmarkTableView* GetTableView() const { return m_tableView; }
    static QString HelpPage();

public slots:
    void OnDialogButtonBoxClicked(QAbstractButton* button) override;
    void done(int result) override;

private:
    ApplicationExtended_Interface* m_application = nullptr;
    TiltmarkTableView* m_tableView = nullptr;
    // Each unit's array when the dialog opened.
    QList<QPair<QPointer<TiltmarkDevice>, TiltmarkMainArray_Interface*>> m_assignedAtStart;
};
} // namespace Trevalo
