/*
 * Shows a short privacy text and three radio buttons that choose when to look for updates, with a
 * day count beside the first. The constructor creates the widgets without text, connects them and
 * then lets setDefaultText() fill in the strings. The caller presets the choice with
 * setWebUpdateMode() and setDays() and reads it back with webUpdateMode() and days(). The widgets
 * themselves hold the state, so there is no second copy to keep in step.
 */
#include "Application/UI/WebUpdateStartDialog.h"

#include "Utility/UI/SpinBoxTrevalo.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
constexpr int DialogWidth = 460;
constexpr int DialogHeight = 320;
constexpr int GapHeight = 40;
constexpr int MaximumDays = 365;

// The dynamic property is there for style sheet selectors to match. Set it before the widget is
// first polished: a later change shows only after the style is polished again.
void Style(QWidget* widget, const char* style)
{
    widget->setProperty("customStyle", QLatin1String(style));
}
} // namespace

namespace WebUpdateNamespace
{
WebUpdateStartDialog::WebUpdateStartDialog(QWidget* parent)
    : kvDialogs::Dialog(DialogWidth, DialogHeight, /*showButtonBar=*/true, /*showTitleBar=*/false,
        /*frameless=*/false, false, /*fixedSize=*/true, parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WebUpdateDialog"));
    m_text = new QLabel;
    m_text->setObjectName(QStringLiteral("labelText"));
    Style(m_text, "labelKelvonDefault");
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_caption = new QLabel;
    Style(m_caption, "labelKelvonDefault");
    m_caption->setWordWrap(true);
    m_days = new QRadioButton;
    m_days->setObjectName(QStringLiteral("radioButtonDays"));
    Style(m_days, "radioKelvonTop");
    m_dayCount = new SpinBoxTrevalo;
    m_dayCount->setObjectName(QStringLiteral("spinBoxDays"));
    Style(m_dayCount, "spinBoxKelvonDefault");
    // Done before valueChanged is connected: the range lifts the spin box from its initial 0 to 1,
    // and OnDaysChanged() need not hear of it.
    m_dayCount->setRange(1, MaximumDays);
    m_everyStart = new QRadioButton;
    m_everyStart->setObjectName(QStringLiteral("radioButtonEverytime"));
    Style(m_everyStart, "radioKelvonMidVertical");
    m_never = new QRadioButton;
    m_never->setObjectName(QStringLiteral("radioButtonNever"));
    Style(m_never, "radioKelvonBottom");
    auto* radios = new QGridLayout;
    radios->setObjectName(QStringLiteral("verticalLayoutRadioButtons"));
    radios->setContentsMargins(0, 0, 0, 0);
    radios->setSpacing(0);
    radios->addWidget(m_days, 0, 0);
    radios->addWidget(m_dayCount, 0, 1);
    radios->addWidget(m_everyStart, 1, 0);
    radios->addWidget(m_never, 2, 0);
    auto* choice = new QVBoxLayout;
    choice->addWidget(m_caption);
    choice->addLayout(radios);
    auto* layout = new QGridLayout;
    layout->addWidget(m_text, 0, 0);
    layout->setRowMinimumHeight(1, GapHeight);
    layout->addLayout(choice, 2, 0);
    setContentLayout(layout);
    m_ok = new QPushButton;
    m_ok->setObjectName(QStringLiteral("pushButtonOk"));
    addButton(m_ok, QDialogButtonBox::AcceptRole);
    // The clicked signal comes from the user's clicks but not from setChecked(), so
    // setWebUpdateMode() has to set the enabled state of the day count itself.
    for (QRadioButton* radio : {m_days, m_everyStart, m_never})
        connect(radio, &QRadioButton::clicked, this, &WebUpdateStartDialog::OnCheckedRadioChanged);
    connect(m_dayCount, QOverload<int>::of(&QSpinBox::valueChanged), this, &WebUpdateStartDialog::OnDaysChanged);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    // Needs all the widgets to exist, since it dereferences them, and comes before adjustSize() so
    // that the sizes are measured with the texts in place.
    setDefaultText();
    m_text->adjustSize();
    adjustSize();
}

WebUpdateStartDialog::~WebUpdateStartDialog() = default;

void WebUpdateStartDialog::setDefaultText()
{
    setWindowTitle(tr("Privacy and network information"));
    setDialogTitle(tr("Privacy and network information"));
    m_text->setText(tr("One concern of Kelvon is that programs access the internet only after prior authorization.\n"
                       "When you activate the relevant option, %1 can request restricted information from the "
                       "internet to check for available updates. Kelvon does not collect ANY information about the "
                       "usage of the program or the user.")
                        .arg(QCoreApplication::applicationName()));
    m_caption->setText(tr("Check for program updates"));
    m_days->setText(tr("every"));
    // The cast holds because the constructor creates m_dayCount as a SpinBoxTrevalo; the member is
    // declared as a plain QSpinBox.
    static_cast<SpinBoxTrevalo*>(m_dayCount)->SetCountedSuffix(tr(" day"), tr(" days"));
    m_everyStart->setText(tr("at every program start"));
    m_never->setText(tr("Do not check for updates"));
    m_ok->setText(tr("OK"));
    m_everyStart->setToolTip(tr("Always search for updates automatically at program start"));
    m_days->setToolTip(tr("Automatically search for updates every %1 days").arg(m_dayCount->value()));
    m_never->setToolTip(tr("Do not check for updates automatically"));
    m_ok->setToolTip(tr("Close the dialog and save changes"));
    m_dayCount->setToolTip(tr("Set the number of days for automatic check for updates"));
}

void WebUpdateStartDialog::setWebUpdateMode(WebUpdateMode mode)
{
    if (mode == WebUpdateModeAtProgramStart)
        m_everyStart->setChecked(true);
    else if (mode == WebUpdateModeNever)
        m_never->setChecked(true);
    else
        m_days->setChecked(true);
    // Follows the button just checked: with "never" m_days is off and the count is disabled.
    m_dayCount->setEnabled(m_days->isChecked());
}

void WebUpdateStartDialog::setDays(int days)
{
    // QSpinBox clamps to its range: 0 becomes 1 and 400 becomes 365.
    m_dayCount->setValue(days);
}

WebUpdateMode WebUpdateStartDialog::webUpdateMode() const
{
    // With no button checked, as before the first setWebUpdateMode(), the answer falls through to
    // program start.
    if (m_never->isChecked())
        return WebUpdateModeNever;
    if (m_days->isChecked())
        return WebUpdateModeEveryNDays;
    return WebUpdateModeAtProgramStart;
}

int WebUpdateStartDialog::days() const
{
    // The count stays readable while disabled, so it means something only together with the mode
    // for every N days.
    return m_dayCount->value();
}

void WebUpdateStartDialog::OnCheckedRadioChanged()
{
    if (m_days->isChecked())
        m_dayCount->setEnabled(true);
    if (m_everyStart->isChecked())
        m_dayCount->setEnabled(false);
    if (m_never->isChecked())
        m_dayCount->setEnabled(false);
}

void WebUpdateStartDialog::OnDaysChanged(int days)
{
    m_days->setToolTip(tr("Automatically check for updates every %1 days.").arg(days));
}
} // namespace WebUpdateNamespace
