#pragma once

#include <QDialog>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class MainArrayController;
class QLabel;

namespace Beamcraft
{
// The modal dialog of the array-filter optimisation of one main array. The
// main-array panel creates it with the array it shows, runs it with exec()
// and destroys it when it returns. So far it names the array and its
// active slot and closes; the optimisation's controls follow.
class BeamcraftDlg : public QDialog
{
    Q_OBJECT

public:
    BeamcraftDlg(ApplicationExtended_Interface* application, QSharedPointer<MainArrayController> mainArray,
        QWidget* parent = nullptr);
    ~BeamcraftDlg() override;

    QSharedPointer<MainArrayController> GetMainArray() const;

private:
    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<MainArrayController> m_mainArray;
    QLabel* m_summary = nullptr;
};
} // namespace Beamcraft
