/*
 * Runs a modal choice of two numbers, with a graph above a row that holds the two fields and the
 * buttons. The constructor builds the widgets first and then adds OK and Cancel. A value entered
 * in a field passes through its slot to TakeCpl, which checks and stores it; the slot then hands
 * the stored value to the graph. Buttons, Escape and closing the window each record the ending
 * button before they call done, so execute can read it after exec returns.
 */
#include "SourceGroups/UI/CouplingDialog.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Utility/Data/RoundToStep.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/UI/AdvancedCouplingGraph.h"
#include "Utility/UI/DoubleSpinBox.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
constexpr double GraphWidth = 400.0;
constexpr double GraphHeight = 215.0;
// Serves both as the fields' small step and as the grid that taken values are rounded to.
constexpr double FineStep = 0.5;
constexpr double CoarseStep = 2.5;
constexpr int EntryWidth = 95;
// A button whose caption is this wide or wider grows with it.
constexpr int WideCaption = 61;

double OnTheGrid(double value)
{
    return RoundToStep(value, FineStep);
}

} // namespace

namespace kvDialogs
{
CouplingDialog::CouplingDialog(double cplLow, double cplMid, const QString& title, bool dayMode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_title(title), m_cplLow(cplLow), m_cplMid(cplMid), m_dayMode(dayMode)
{
    // SetupMessageBox has to come first: AddButton puts its buttons into m_buttonBox, and layout()
    // is null until the outer layout exists. The starting values are stored as given, without
    // rounding or a range check.
    SetupMessageBox();
    AddButton(new QPushButton(tr("OK"), this), QDialogButtonBox::AcceptRole, QDialogButtonBox::Ok);
    AddButton(new QPushButton(tr("Cancel"), this), QDialogButtonBox::RejectRole, QDialogButtonBox::Cancel);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

CouplingDialog::~CouplingDialog() = default;

QColor CouplingDialog::GetBackgroundColor() const
{
    return m_dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
}

void CouplingDialog::SetupMessageBox()
{
    setWindowTitle(m_title + QStringLiteral(" - Coupling"));
    setProperty("customStyle", QStringLiteral("dialogKelvonDefault"));
    const QColor background = GetBackgroundColor();
    // The graph has no owner until addItem gives it to the scene. The scene is a child of the
    // dialog because a QGraphicsView does not own the scene it shows.
    m_graph = new kelvon::Gui::Graphics::AdvancedCouplingGraph(0, 0, GraphWidth, GraphHeight, nullptr);
    QPalette palette(background, background);
    palette.setBrush(QPalette::All, QPalette::Text, m_dayMode ? QColor(83, 83, 83) : QColor(230, 230, 230));
    m_graph->setPalette(palette);
    m_graph->SetCplLow(float(m_cplLow));
    m_graph->SetCplMid(float(m_cplMid));
    auto* scene = new QGraphicsScene(0, 0, GraphWidth, GraphHeight, this);
    scene->setBackgroundBrush(background);
    scene->addItem(m_graph);
    auto* view = new QGraphicsView(scene);
    view->setAutoFillBackground(true);
    view->setContentsMargins(0, 0, 0, 0);
    view->setFrameShape(QFrame::NoFrame);
    view->setFixedHeight(int(GraphHeight));
    view->setObjectName(QStringLiteral("couplingGraphView"));
    // The graph only shows the curves of the values chosen in the fields.
    view->setFocusPolicy(Qt::NoFocus);

    m_buttonBox = new QDialogButtonBox;
    m_buttonBox->setMinimumWidth(166);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &CouplingDialog::OnDialogButtonBoxClicked);

    CouplingFilterProvider& provider = CouplingFilterProvider::GetInstance();
    const QPair<int, int> low = provider.GetLowRange();
    const QPair<int, int> mid = provider.GetMidRange();
    auto* row = new QHBoxLayout;
    auto* lowLabel = new QLabel(QStringLiteral("Low"), this);
    lowLabel->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    m_dsbLow = new DoubleSpinBox(this, QStringLiteral("lineEditKelvonSpinboxCPLLow"));
    m_dsbLow->setObjectName(QStringLiteral("dsbLow"));
    m_dsbLow->SetUnit(Units::Unitless);
    m_dsbLow->SetMinimum(CouplingFilterProvider::ConvertFromLowIndex(low.first));
    m_dsbLow->SetMaximum(CouplingFilterProvider::ConvertFromLowIndex(low.second));
    m_dsbLow->SetIncrementSteps(FineStep, CoarseStep);
    // The value is set before the connection is made, so filling in the starting value cannot run
    // the slot; the same holds for the mid field.
    m_dsbLow->SetValue(m_cplLow);
    m_dsbLow->setFixedWidth(EntryWidth);
    connect(m_dsbLow, &DoubleSpinBox::Activated, this, &CouplingDialog::OnDsbLow_Activated);
    auto* midLabel = new QLabel(QStringLiteral("Mid"), this);
    midLabel->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    m_dsbMid = new DoubleSpinBox(this, QStringLiteral("lineEditKelvonSpinboxCPLMid"));
    m_dsbMid->setObjectName(QStringLiteral("dsbMid"));
    m_dsbMid->SetUnit(Units::Unitless);
    // The mid scale runs the other way: its largest position is the
    // smallest value.
    m_dsbMid->SetMinimum(CouplingFilterProvider::ConvertFromMidIndex(mid.second));
    m_dsbMid->SetMaximum(CouplingFilterProvider::ConvertFromMidIndex(mid.first));
    m_dsbMid->SetIncrementSteps(FineStep, CoarseStep);
    m_dsbMid->SetValue(m_cplMid);
    m_dsbMid->setFixedWidth(EntryWidth);
    connect(m_dsbMid, &DoubleSpinBox::Activated, this, &CouplingDialog::OnDsbMid_Activated);
    row->addWidget(lowLabel);
    row->addWidget(m_dsbLow);
    row->addWidget(midLabel);
    row->addWidget(m_dsbMid);
    row->addWidget(m_buttonBox);
    auto* frame = new QFrame;
    frame->setProperty("customStyle", QStringLiteral("frameKelvonButtonBox"));
    frame->setLayout(row);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->addWidget(view);
    layout->addWidget(frame);
}

// Registers the button twice: in the box for its place and click signal, and in m_buttons for its
// identity. Only a QPushButton gets the second entry, so another kind of button is shown but later
// looks like NoButton. A null button is handed back untouched.
QAbstractButton* CouplingDialog::AddButton(
    QAbstractButton* button, QDialogButtonBox::ButtonRole role, QDialogButtonBox::StandardButton id)
{
    if (!button)
        return button;
    button->setMinimumHeight(26);
    button->setMinimumWidth(80);
    button->setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    m_buttonBox->addButton(button, role);
    if (auto* push = qobject_cast<QPushButton*>(button))
        m_buttons.insert(push, id);
    if (button->fontMetrics().horizontalAdvance(button->text()) >= WideCaption)
        button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    return button;
}

QDialogButtonBox::StandardButton CouplingDialog::FindStandardButton(QPushButton* button) const
{
    return m_buttons.value(button, QDialogButtonBox::NoButton);
}

CouplingDialog::Result CouplingDialog::execute()
{
    exec();
    return GetResult();
}

// Cancelling does not bring back the starting values: the two numbers are the last ones taken, so
// a caller has to look at button before using them.
CouplingDialog::Result CouplingDialog::GetResult() const
{
    return {m_cplLow, m_cplMid, int(m_result)};
}

void CouplingDialog::OnDsbLow_Activated(double value)
{
    if (TakeCpl(m_dsbLow, value, /*low=*/true))
        m_graph->SetCplLow(float(m_cplLow));
}

void CouplingDialog::OnDsbMid_Activated(double value)
{
    if (TakeCpl(m_dsbMid, value, /*low=*/false))
        m_graph->SetCplMid(float(m_cplMid));
}

bool CouplingDialog::TakeCpl(DoubleSpinBox* field, double value, bool low)
{
    // Both the entered and the rounded value must fit. With an upper end of 5.0, 5.2 is refused
    // even if it rounds to 5.0; with an end of 4.8, 4.8 is refused once it rounds to 5.0. The
    // negated tests also refuse NaN. After a refusal the stored value and the graph stay as they
    // were.
    const double onGrid = OnTheGrid(value);
    const auto [lowest, highest] = SourceGroupsUi::CouplingTableEnds(low);
    // The field keeps its value for one past the table; a typed one is
    // told, as the panels' coupling fields tell it.
    if (!(value >= lowest && value <= highest) || !(onGrid >= lowest && onGrid <= highest))
    {
        if (field->IsTakingTypedValue())
            SourceGroupsUi::TellCouplingRefused(
                nullptr, field->TextOf(value), field->TextOf(lowest), field->TextOf(highest));
        return false;
    }
    (low ? m_cplLow : m_cplMid) = onGrid;
    return true;
}

void CouplingDialog::OnDialogButtonBoxClicked(QAbstractButton* button)
{
    // The result is stored before clicked is emitted, so a receiver calling GetResult already sees
    // this button. Only OK and Cancel end the dialog. done gets the button's own number, which is
    // neither QDialog::Accepted nor Rejected, so finished is emitted but accepted and rejected are
    // not.
    m_clickedButton = button;
    m_result = FindStandardButton(qobject_cast<QPushButton*>(button));
    emit clicked(button);
    if (m_result == QDialogButtonBox::Cancel)
        done(QDialogButtonBox::Cancel);
    else if (m_result == QDialogButtonBox::Ok)
        done(QDialogButtonBox::Ok);
}

void CouplingDialog::keyPressEvent(QKeyEvent* event)
{
    // Handled here because QDialog's own Escape handling would leave m_result at whatever was
    // stored before, such as NoButton from an added button.
    if (event->matches(QKeySequence::Cancel))
    {
        m_result = QDialogButtonBox::Cancel;
        done(QDialogButtonBox::Cancel);
        return;
    }
    // The focused widget is the editor inside a field, hence the test on its parent. A key that
    // gets this far is swallowed, because QDialog would answer Return by clicking the default
    // button.
    const QWidget* focus = focusWidget();
    if (focus && (focus->parentWidget() == m_dsbLow || focus->parentWidget() == m_dsbMid))
    {
        // Return in a value entry takes the value; it never presses a button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CouplingDialog::closeEvent(QCloseEvent* event)
{
    // A close event that arrives when the dialog is already hidden must not replace a stored OK by
    // Cancel.
    if (!isVisible())
    {
        event->accept();
        return;
    }
    m_result = QDialogButtonBox::Cancel;
    done(QDialogButtonBox::Cancel);
    if (isVisible())
        event->ignore();
}

kelvon::Gui::Graphics::AdvancedCouplingGraph* CouplingDialog::GetGraph() const
{
    return m_graph;
}

DoubleSpinBox* CouplingDialog::GetLowEntry() const
{
    return m_dsbLow;
}

DoubleSpinBox* CouplingDialog::GetMidEntry() const
{
    return m_dsbMid;
}

QDialogButtonBox* CouplingDialog::GetButtonBox() const
{
    return m_buttonBox;
}
} // namespace kvDialogs
