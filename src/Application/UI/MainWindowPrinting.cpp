// The window's print and print-preview commands. A command prepares a
// high-resolution printer and its dialog; the view that owns the data
// draws the pages.

#include "Application/UI/MainWindow.h"

#include "Acoustics/UI/AlignView.h"
#include "Acoustics/UI/C3dPlotView.h"
#include "Application/UI/MainWindowServices.h"
#include "Application/UI/PrintPreviewDialog.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/UI/DevicesView.h"
#include "Export/UI/PartListView.h"
#include "Mechanics/UI/RiggingPlotView.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/UI/SourcesView.h"

#include <QAction>
#include <QMetaMethod>
#include <QPrintDialog>
#include <QPrinter>
#include <QStackedWidget>

namespace
{
// Each print command: its actions' names without "actionPrint" and
// "actionPrintPreview", the preset orientations and the drawing.
struct PrintCommand
{
    const char* name;
    QPageLayout::Orientation print;
    QPageLayout::Orientation preview;
    void (MainWindow::*draw)(QPrinter*);
};

constexpr QPageLayout::Orientation Landscape = QPageLayout::Landscape;
constexpr QPageLayout::Orientation Portrait = QPageLayout::Portrait;

const PrintCommand PrintCommands[] = {
    {"MainArrayDesign", Landscape, Landscape, &MainWindow::PrintMainArrayDesign},
    {"MainArrayFullscreen", Landscape, Landscape, &MainWindow::PrintMainArrayFullscreen},
    {"SubArrayDesign", Portrait, Portrait, &MainWindow::PrintSubArrayDesign},
    {"PointSource", Landscape, Landscape, &MainWindow::PrintPointSourceGroup},
    {"3dPlot", Landscape, Landscape, &MainWindow::Print3dPlot},
    {"Alignment", Landscape, Landscape, &MainWindow::PrintAlignment},
    {"RiggingPlot", Landscape, Landscape, &MainWindow::PrintRiggingPlot},
    {"RiggingPlotAll", Landscape, Landscape, &MainWindow::PrintRiggingPlotAll},
    {"RiggingPlotPointSource", Landscape, Landscape, &MainWindow::PrintRiggingPlotPointSource},
    {"AmplifiersSetup", Landscape, Landscape, &MainWindow::PrintAmplifiersSetup},
    {"PartsList", Landscape, Landscape, &MainWindow::PrintPartsList},
    {"PartsListTotal", Landscape, Portrait, &MainWindow::PrintPartsListTotal},
};

// Qt 5 runs a disabled action's slots on trigger(): a part-list command run
// by its action while the action is disabled (the part list's own menu
// holds them) does nothing. Print runs the other pages' commands through
// their actions also where they are hidden or disabled.
bool ByDisabledAction(const char* name, const QObject* sender)
{
    const auto* action = qobject_cast<const QAction*>(sender);
    return qstrncmp(name, "PartsList", 9) == 0 && action && !action->isEnabled();
}

// The entries of the rigging page's "More" menu are the window's own
// actions, and Qt 5 runs a disabled action's slots on trigger(): each
// checks its own rule. All three print from the rigging page only; the
// point-source printout needs a point-source group selected. The selected
// array's plot may run without a main array (its printout is then empty,
// as its preview shows).
bool RuledOut(const QWidget* window, const ApplicationExtended_Interface* application, const char* name)
{
    const bool riggingPlot = qstrcmp(name, "RiggingPlot") == 0;
    const bool all = qstrcmp(name, "RiggingPlotAll") == 0;
    const bool pointSource = qstrcmp(name, "RiggingPlotPointSource") == 0;
    if (!riggingPlot && !all && !pointSource)
        return false;
    const auto* pages = window->findChild<const QStackedWidget*>(QStringLiteral("stackedWidget"));
    if (!pages || pages->currentIndex() != ApplicationExtended_Interface::ViewRiggingPlot)
        return true;
    if (!pointSource)
        return false;
    SourceGroupsManager* groups =
        application && application->GetProject() ? application->GetProject()->GetSourceGroupsManager() : nullptr;
    const QSharedPointer<SourceGroup_Abstract> selected = groups ? groups->GetSelectedSource() : nullptr;
    return !selected || selected->GetType() != Trevalo::SourceGroupPointSource;
}

const PrintCommand& Command(const char* name)
{
    for (const PrintCommand& command : PrintCommands)
    {
        if (qstrcmp(command.name, name) == 0)
            return command;
    }
    Q_UNREACHABLE();
}
} // namespace

void MainWindow::RunPrintCommand(const char* name)
{
    MainWindowServices* services = CommandServices();
    if (!services || ByDisabledAction(name, sender()) || RuledOut(this, m_application, name))
        return;
    // A quit asked during the printout (its progress passes the quit key on)
    // waits for its end.
    const LongCommand longCommand(*this);
    const PrintCommand& command = Command(name);
    QPrinter printer(QPrinter::HighResolution);
    TrevaloPrintDialog dialog(&printer, this);
    printer.setPageOrientation(command.print);
    if (services->RunDialog(&dialog) == QDialog::Accepted)
        (this->*command.draw)(&printer);
}

void MainWindow::RunPrintPreviewCommand(const char* name)
{
    MainWindowServices* services = CommandServices();
    if (!services || ByDisabledAction(name, sender()) || RuledOut(this, m_application, name))
        return;
    const LongCommand longCommand(*this);
    const PrintCommand& command = Command(name);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(command.preview);
    PrintPreviewDialog dialog(&printer, this, Qt::WindowFlags());
    dialog.setGeometry(100, 100, 800, 600);
    const QByteArray slot = QByteArray("OnPrintPreview") + command.name + "PaintRequested";
    const int index = metaObject()->indexOfSlot(slot + "(QPrinter*)");
    Q_ASSERT(index >= 0);
    connect(&dialog, QMetaMethod::fromSignal(&QPrintPreviewDialog::paintRequested), this, metaObject()->method(index));
    (void)services->RunDialog(&dialog); // printing from the preview is the dialog's own
}

void MainWindow::on_actionPrint_triggered()
{
    // A Print the enabling rules disabled (an empty project, a page without
    // printouts) prints nothing, also when triggered from code: Qt 5 runs a
    // disabled action's trigger().
    if (!m_application || !m_ui.actionPrint->isEnabled())
        return;
    SourceGroupsManager* manager =
        m_application->GetProject() ? m_application->GetProject()->GetSourceGroupsManager() : nullptr;
    const QSharedPointer<SourceGroup_Abstract> selected = manager ? manager->GetSelectedSource() : nullptr;
    const Trevalo::SourceGroupType type = selected ? selected->GetType() : Trevalo::SourceGroupUndefined;
    const char* action = nullptr;
    switch (m_application->GetSelectedView())
    {
    case ApplicationExtended_Interface::ViewSources:
        action = type == Trevalo::SourceGroupMainArray ? "actionPrintMainArrayDesign"
            : type == Trevalo::SourceGroupPointSource  ? "actionPrintPointSource"
                                                       : "actionPrintSubArrayDesign";
        break;
    case ApplicationExtended_Interface::ViewAlignment:
        action = "actionPrintAlignment";
        break;
    case ApplicationExtended_Interface::View3dPlot:
        action = "actionPrint3dPlot";
        break;
    case ApplicationExtended_Interface::ViewRiggingPlot:
        action =
            type == Trevalo::SourceGroupPointSource ? "actionPrintRiggingPlotPointSource" : "actionPrintRiggingPlot";
        break;
    case ApplicationExtended_Interface::ViewDevices:
        action = "actionPrintAmplifiersSetup";
        break;
    case ApplicationExtended_Interface::ViewPartList:
        action = "actionPrintPartsList";
        break;
    default:
        // Home, venue and snapshots have nothing to print.
        return;
    }
    // The row's command runs also where its action is hidden (nothing
    // selected on the Sources page runs the SUB-array print).
    if (auto* found = findChild<QAction*>(QLatin1String(action)))
        found->trigger();
}

#define TREVALO_PRINT_COMMAND(Name)                                                                                    \
    void MainWindow::on_actionPrint##Name##_triggered()                                                                \
    {                                                                                                                  \
        RunPrintCommand(#Name);                                                                                        \
    }                                                                                                                  \
    void MainWindow::on_actionPrintPreview##Name##_triggered()                                                         \
    {                                                                                                                  \
        RunPrintPreviewCommand(#Name);                                                                                 \
    }                                                                                                                  \
    void MainWindow::OnPrintPreview##Name##PaintRequested(QPrinter* printer)                                           \
    {                                                                                                                  \
        (this->*Command(#Name).draw)(printer);                                                                         \
    }

TREVALO_PRINT_COMMAND(MainArrayDesign)
TREVALO_PRINT_COMMAND(MainArrayFullscreen)
TREVALO_PRINT_COMMAND(SubArrayDesign)
TREVALO_PRINT_COMMAND(PointSource)
TREVALO_PRINT_COMMAND(3dPlot)
TREVALO_PRINT_COMMAND(Alignment)
TREVALO_PRINT_COMMAND(RiggingPlot)
TREVALO_PRINT_COMMAND(RiggingPlotAll)
TREVALO_PRINT_COMMAND(RiggingPlotPointSource)
TREVALO_PRINT_COMMAND(AmplifiersSetup)
TREVALO_PRINT_COMMAND(PartsList)
TREVALO_PRINT_COMMAND(PartsListTotal)
#undef TREVALO_PRINT_COMMAND

// The drawings, by the views that own the data; nothing while a view does
// not exist.
#define TREVALO_PRINT_FORWARD(Forwarder, View, Drawing)                                                                \
    void MainWindow::Forwarder(QPrinter* printer)                                                                      \
    {                                                                                                                  \
        if (auto* view = findChild<View*>())                                                                           \
            view->Drawing(printer);                                                                                    \
    }

TREVALO_PRINT_FORWARD(PrintMainArrayDesign, SourcesView, PrintMainArraySetup)
TREVALO_PRINT_FORWARD(PrintMainArrayFullscreen, SourcesView, PrintMainArrayAcoustic)
TREVALO_PRINT_FORWARD(PrintSubArrayDesign, SourcesView, PrintSubArrayDesign)
TREVALO_PRINT_FORWARD(PrintPointSourceGroup, SourcesView, PrintPointSourceGroup)
TREVALO_PRINT_FORWARD(Print3dPlot, C3dPlotView, Print)
TREVALO_PRINT_FORWARD(PrintAlignment, AlignView, Print)
TREVALO_PRINT_FORWARD(PrintRiggingPlot, RiggingPlotView, Print)
TREVALO_PRINT_FORWARD(PrintRiggingPlotAll, RiggingPlotView, PrintAll)
TREVALO_PRINT_FORWARD(PrintRiggingPlotPointSource, RiggingPlotView, PrintPointSource)
TREVALO_PRINT_FORWARD(PrintAmplifiersSetup, DevicesView, Print)
TREVALO_PRINT_FORWARD(PrintPartsList, PartListView, Print)
TREVALO_PRINT_FORWARD(PrintPartsListTotal, PartListView, PrintTotal)
#undef TREVALO_PRINT_FORWARD
