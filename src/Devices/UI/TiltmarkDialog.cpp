/*
 * Puts a table of units and their arrays into a message box and lets the user confirm or abort the
 * assignment. The constructor builds the table and then records each unit's current array. Picks
 * act on the units directly, so OK has nothing left to apply, while done() uses the record to undo
 * them on Cancel. Help is answered without closing the dialog.
 */
#include "Devices/UI/TiltmarkDialog.h"

#include "Devices/Data/TiltmarkDevice.h"
#include "Devices/UI/TiltmarkTableView.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace Trevalo
{

TiltmarkDialog::TiltmarkDialog(ApplicationExtended_Interface* application, QWidget* parent)
    : kvDialogs::TrevaloMessageBox(
        QStringLiteral("Trevalo"), QString(), QString(), Warning, StandardButtons(Ok | Cancel | Help), parent),
      m_application(application)
{
    // Has to come first, because it creates the table that the loop below reads the units from.
    setupUi();
    retranslateUi();
    for (TiltmarkDevice* unit : m_tableView->GetDevices())
    {
        if (unit)
            m_assignedAtStart.append({unit, unit->GetAssignedMainArray()});
    }
}

QString TiltmarkDialog::HelpPage()
{
    return QStringLiteral("/Q6620_Tiltmark_Assignment.htm");
}

// Must run once, before anything uses m_tableView. If the base dialog's layout is not a vertical
// box, the table still exists but is not placed in a layout.
void TiltmarkDialog::setupUi()
{
    auto* box = qobject_cast<QVBoxLayout*>(QDialog::layout());
    m_tableView = new TiltmarkTableView(m_application, this);
    m_tableView->setObjectName(QStringLiteral("tvTiltmark"));
    m_tableView->setFixedSize(430, 300);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* line = new QFrame(this);
    line->setFixedHeight(1);
    line->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    line->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    if (box)
    {
        // The spacing, table and line take indexes 0, 1 and 2, so whatever the message box had at
        // index 0 moves to 3.
        box->insertSpacing(0, 25);
        box->insertWidget(1, m_tableView, 0, Qt::AlignHCenter);
        box->insertWidget(2, line);
    }
    // The keys start in the table, where the picks are made: the message
    // box would start on its default button, from which Tab goes round the
    // buttons first.
    m_tableView->setFocus(Qt::OtherFocusReason);
}

// Sets texts only and creates no widgets, so it can be called again without building anything
// twice.
void TiltmarkDialog::retranslateUi()
{
    SetMessageTitle(tr("Tiltmark configuration"));
    SetMessageText(tr("There are Tiltmark units in the project that have not yet been\nassigned to an array. Select an "
                      "Id number in the left column and\nassign the respective Tiltmark unit to the appropriate array "
                      "using\nthe drop-down menu on the right. If a Tiltmark unit is unassigned,\nit will be removed "
                      "from the project.\n\nClick OK to confirm the assignment.\nClick CANCEL to abort the operation "
                      "and\nonly remove unassigned Tiltmark units.\nClick HELP to access the Help menu."));
}

void TiltmarkDialog::OnDialogButtonBoxClicked(QAbstractButton* button)
{
    const StandardButton id = FindStandardButton(qobject_cast<QPushButton*>(button));
    // Help returns before the base handler is reached, so it emits clicked itself.
    if (id == Help)
    {
        emit clicked(button);
        emit helpRequested(HelpPage()); // the choices stay as they are
        return;
    }
    kvDialogs::TrevaloMessageBox::OnDialogButtonBoxClicked(button);
}

void TiltmarkDialog::done(int result)
{
    // Cancel aborts: the picks made here are taken back before the caller
    // falls back to the arrays' own units.
    if (result == Cancel)
    {
        // A unit that opened on one array and was then given two others in turn goes back to the
        // first, as only the opening state is recorded. This has to happen before the base's
        // done(), which ends exec().
        for (const auto& start : m_assignedAtStart)
        {
            // The QPointer turns null if the unit was deleted while the dialog was open, and that
            // entry is skipped.
            if (start.first)
                start.first->AssignToMainArray(start.second);
        }
    }
    kvDialogs::TrevaloMessageBox::done(result);
}

} // namespace Trevalo
