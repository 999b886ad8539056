// The project-settings dialog's Units, Velox project and Air absorption
// tabs with their "Set as default" buttons.

#include "Application/UI/ProjectSettingsDialog.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/RadioButtonTrevalo.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{
constexpr int UnitButtonWidth = 124;
constexpr int StartModeButtonWidth = 120;
constexpr int NamingButtonWidth = 200;
constexpr int RowCaptionWidth = 120;
constexpr int SectionGap = 10;
constexpr int DefaultButtonWidth = 120;
constexpr int DefaultButtonHeight = 22;
// The temperature list: -20 °C to +50 °C in steps of 1 K, in kelvin.
constexpr double ZeroCelsius = 273.16;
// Both offsets are distances from ZeroCelsius: the first is subtracted to get the start of the
// list, the second is added to get its end.
constexpr double LowestTemperatureOffset = 20.0;
constexpr double HighestTemperatureOffset = 50.0;
// Number of significant digits, not decimals: a three-digit kelvin value keeps three decimals, far
// more than its steps need but few enough to drop rounding noise.
constexpr int StoredTemperatureDigits = 6;

// Creates a label in the dialog's style. The parent owns it, so callers can pass it straight on to
// a layout.
QLabel* Label(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    return label;
}

// A row of segment buttons that exclude each other, left aligned.
QFrame* ButtonRow(const QList<QRadioButton*>& buttons, QWidget* parent, QObject* groupParent)
{
    auto* frame = new QFrame(parent);
    frame->setProperty("customStyle", QStringLiteral("frameKelvonRadios"));
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The group gets its own parent, which is the dialog in all calls here, while the buttons
    // belong to the frame. Each row has a group of its own, so two rows on one page, as on the
    // Velox project tab, keep separate selections.
    auto* group = new QButtonGroup(groupParent);
    group->setExclusive(true);
    for (QRadioButton* button : buttons)
    {
        // Segment creates its buttons without a parent; this is where they get an owner.
        button->setParent(frame);
        layout->addWidget(button);
        // No id is passed, so Qt assigns negative ones. Code that needs to know the chosen button
        // should compare pointers or positions in its own array, not group ids.
        group->addButton(button);
    }
    layout->addStretch(1);
    return frame;
}

// Creates the "Set as default" button of a tab. The caller still has to add it to the layout and
// connect its click.
QPushButton* DefaultButton(const char* name, const QString& text, const QString& toolTip, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    button->setFixedSize(DefaultButtonWidth, DefaultButtonHeight);
    button->setToolTip(toolTip);
    return button;
}

// Creates one button of a row without a parent. It must be handed to ButtonRow, which takes it
// over. The type tells the button its place in the row, so it has to match the order in which the
// buttons are passed on.
RadioButtonTrevalo* Segment(const char* name, const QString& text, RadioButtonTrevalo::RadioButtonType type, int width)
{
    auto* button = new RadioButtonTrevalo(text, type, width);
    button->setObjectName(QLatin1String(name));
    return button;
}
} // namespace

namespace Trevalo
{
// Builds the page without choosing a unit: no button is checked here, and only the default button
// is connected. The page has no parent, so the caller takes it over.
QWidget* ProjectSettingsDialog::setupUnitsSettingsWidget()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("UnitsProjectSettingsWidget"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Label(tr("Units used in the project"), page));
    layout->addSpacing(SectionGap);
    layout->addWidget(Label(tr("Measuring units:"), page));
    // The degree sign is inserted through the %1 placeholder and so stays out of the translatable
    // text: "Celsius (%1C)" becomes "Celsius (°C)".
    const QChar degree(0x00B0);
    m_metricButton = Segment(
        "metricButton", tr("Metric (%1)").arg(QStringLiteral("m/kg")), RadioButtonTrevalo::LeftNoMid, UnitButtonWidth);
    m_imperialButton = Segment("imperialButton", tr("Imperial (%1)").arg(QStringLiteral("ft/lbs")),
        RadioButtonTrevalo::Right, UnitButtonWidth);
    layout->addWidget(ButtonRow({m_metricButton, m_imperialButton}, page, this));
    layout->addSpacing(SectionGap);
    layout->addWidget(Label(tr("Temperature units:"), page));
    m_celsiusButton =
        Segment("celsiusButton", tr("Celsius (%1C)").arg(degree), RadioButtonTrevalo::Left, UnitButtonWidth);
    m_celsiusButton->setProperty("customStyle", QStringLiteral("radioKelvonLeft"));
    m_fahrenheitButton = Segment(
        "fahrenheitButton", tr("Fahrenheit (%1F)").arg(degree), RadioButtonTrevalo::MidHorizontal, UnitButtonWidth);
    m_fahrenheitButton->setProperty("customStyle", QStringLiteral("radioKelvonMidHorizontal"));
    m_kelvinButton = Segment("kelvinButton", tr("Kelvin (K)"), RadioButtonTrevalo::Right, UnitButtonWidth);
    m_kelvinButton->setProperty("customStyle", QStringLiteral("radioKelvonRight"));
    layout->addWidget(ButtonRow({m_celsiusButton, m_fahrenheitButton, m_kelvinButton}, page, this));
    layout->addStretch(1);
    m_unitsDefault = DefaultButton(
        "unitsDefaultButton", tr("Set as default"), tr("Apply the selected unit settings \nto all new projects"), page);
    layout->addWidget(m_unitsDefault);
    connect(m_unitsDefault, &QPushButton::clicked, this, &ProjectSettingsDialog::OnBtnUnitsDefaultClicked);
    return page;
}

// Builds two rows of three buttons in one loop. The index is the position in both rows and also
// the naming mode whose description is requested, so the order of the buttons must not be changed
// on its own. Nothing is selected here.
QWidget* ProjectSettingsDialog::setupVeloxProjectSettingsWidget()
{
    const QSharedPointer<ProjectSettings> settings = GetSettings();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("VeloxProjectProjectSettingsWidget"));
    auto* layout = new QVBoxLayout(page);
    auto* intro = Label(tr("Specify the mode in which the generated Velox is started and select a default amplifier "
                           "naming convention for the Amplifiers view."),
        page);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addSpacing(SectionGap);
    layout->addWidget(Label(tr("Start mode of generated Velox project:"), page));
    // Shared by both rows: the first button is the left end, the second the middle and the third
    // the right end.
    const RadioButtonTrevalo::RadioButtonType types[] = {
        RadioButtonTrevalo::Left, RadioButtonTrevalo::MidHorizontal, RadioButtonTrevalo::Right};
    const QString startModes[] = {tr("Configuration"), tr("Tuning"), tr("Show")};
    for (int mode = 0; mode < 3; ++mode)
    {
        // The name is left empty at first because it depends on the index; the next line sets it,
        // giving startModeButton0 to startModeButton2.
        m_startModeButtons[mode] = Segment("", startModes[mode], types[mode], StartModeButtonWidth);
        m_startModeButtons[mode]->setObjectName(QStringLiteral("startModeButton%1").arg(mode));
        // The captions come from the project settings, so without settings these buttons are
        // created with an empty text.
        m_namingButtons[mode] = Segment("", settings ? settings->GetAmplifierNamingModeDescription(mode) : QString(),
            types[mode], NamingButtonWidth);
        m_namingButtons[mode]->setObjectName(QStringLiteral("namingButton%1").arg(mode));
    }
    layout->addWidget(ButtonRow({m_startModeButtons[0], m_startModeButtons[1], m_startModeButtons[2]}, page, this));
    layout->addSpacing(SectionGap);
    layout->addWidget(Label(tr("Amplifier naming convention:"), page));
    layout->addWidget(ButtonRow({m_namingButtons[0], m_namingButtons[1], m_namingButtons[2]}, page, this));
    layout->addStretch(1);
    m_veloxProjectDefault = DefaultButton("veloxProjectDefaultButton", tr("Set as default"),
        tr("Apply the selected Velox project settings \nto all new projects"), page);
    layout->addWidget(m_veloxProjectDefault);
    connect(
        m_veloxProjectDefault, &QPushButton::clicked, this, &ProjectSettingsDialog::OnBtnVeloxProjectDefaultClicked);
    return page;
}

// Creates the switch and the two combo boxes but leaves the boxes empty; setTemperature and
// setHumidity fill them and select the current values. The switch created here is also used by
// handleMurmoraStateChange, which checks and locks it.
QWidget* ProjectSettingsDialog::setupAirAbsorptionSettingsWidget()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("AirAbsorptionProjectSettingsWidget"));
    auto* layout = new QVBoxLayout(page);
    auto* explanation = Label(
        tr("In addition to the overall loss of sound pressure with increasing distance, a certain amount of the "
           "acoustic energy is absorbed by air. This effect follows a quite complex function of mainly frequency, "
           "humidity and temperature.When the Air absorption switch is activated, Trevalo calculates this effect for "
           "selectable temperature and humidity values.\nPlease note that the Air absorption function is "
           "automatically activated when using Beamcraft or the Murmora reference point."),
        page);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    layout->addSpacing(SectionGap);
    m_airAbsorptionSwitch = new QPushButton(tr("Air absorption"), page);
    m_airAbsorptionSwitch->setObjectName(QStringLiteral("airAbsorptionSwitch"));
    m_airAbsorptionSwitch->setCheckable(true);
    m_airAbsorptionSwitch->setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    m_temperatureCombo = new ComboBox(page);
    m_temperatureCombo->setObjectName(QStringLiteral("temperatureComboBox"));
    m_humidityCombo = new ComboBox(page);
    m_humidityCombo->setObjectName(QStringLiteral("humidityComboBox"));
    // Caption and control of each row, so that all three rows get the same layout from one loop.
    const std::pair<QString, QWidget*> rows[] = {{tr("Enable Air absorption:"), m_airAbsorptionSwitch},
        {tr("Temperature:"), m_temperatureCombo}, {tr("Humidity:"), m_humidityCombo}};
    for (const auto& row : rows)
    {
        auto* frame = new QFrame(page);
        auto* rowLayout = new QHBoxLayout(frame);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(8);
        QLabel* caption = Label(row.first, frame);
        // The same minimum width for each caption makes the controls line up, although every row
        // is a separate frame with its own layout.
        caption->setMinimumWidth(RowCaptionWidth);
        rowLayout->addWidget(caption);
        // The controls were created as children of the page and move into the frame of their row,
        // which owns them from here on.
        row.second->setParent(frame);
        row.second->setMinimumWidth(RowCaptionWidth);
        rowLayout->addWidget(row.second);
        rowLayout->addStretch(1);
        layout->addWidget(frame);
    }
    layout->addStretch(1);
    m_airAbsorptionDefault = DefaultButton("airAbsorptionDefaultButton", tr("Set as default"),
        tr("Apply the selected Air absorption settings \nto all new projects"), page);
    layout->addWidget(m_airAbsorptionDefault);
    connect(
        m_airAbsorptionDefault, &QPushButton::clicked, this, &ProjectSettingsDialog::OnBtnAirAbsorptionDefaultClicked);
    return page;
}

// Fills the temperature list and selects the given value. Each item shows its text in the
// project's unit but carries the value in kelvin, so the selection and OnTemperatureChanged work
// in kelvin whatever unit is displayed. Items are added without clearing the list, so a second
// call on the same combo box would add them again.
void ProjectSettingsDialog::setTemperature(double kelvin)
{
    const QSharedPointer<ProjectSettings> settings = GetSettings();
    // The texts follow the unit stored in the project, not the one
    // pending on the Units tab.
    // A project without a temperature unit shows Celsius.
    const UnitTemperature stored = settings ? settings->GetTemperatureUnit() : Celsius;
    // Accepts only units within the range from Kelvin to Fahrenheit; anything outside it is shown
    // as Celsius.
    const UnitTemperature unit = stored >= Kelvin && stored <= Fahrenheit ? stored : Celsius;
    {
        // A combo box selects its first item by itself when it is filled. With signals blocked,
        // that does not arrive as a choice made by the user. The block ends with this scope,
        // before the real selection is made.
        const QSignalBlocker blocker(m_temperatureCombo);
        // Built by adding 1.0 from the lowest value, so that the item of
        // 0 °C lies exactly on 273.16 K.
        for (double value = ZeroCelsius - LowestTemperatureOffset; value <= ZeroCelsius + HighestTemperatureOffset;
             value += 1.0)
        {
            // Repeated adding leaves tiny binary errors in the sum. Printing it with six digits
            // and reading it back gives the double nearest to the short decimal: a sum of
            // 293.16000000000003 is stored as 293.16 and can be found by that value.
            const double stored = QString::number(value, 'g', StoredTemperatureDigits).toDouble();
            m_temperatureCombo->addItem(StringHelpers::FormatKelvinValueWithUnit(value, unit, -1, true), stored);
        }
    }
    // A value that is not in the list yields index -1, which leaves the combo box without a
    // selection rather than picking the nearest temperature.
    m_temperatureCombo->setCurrentIndex(m_temperatureCombo->findData(kelvin, Qt::UserRole, Qt::MatchExactly));
}

// Fills the humidity list and selects the given value, in the same way as setTemperature. The list
// is likewise added to and not cleared.
void ProjectSettingsDialog::setHumidity(double percent)
{
    const QSharedPointer<ProjectSettings> settings = GetSettings();
    const Units::MeasuringUnits units = settings ? settings->GetMeasuringUnits() : Units::Metric;
    {
        const QSignalBlocker blocker(m_humidityCombo);
        const QMap<double, double> values = ProjectSettings::GetPossibleHumidityValuesAndDisplayValues();
        // The map holds the stored value as key and the value to display as its value: the text is
        // made from the latter, while the item carries the former. QMap runs through its keys in
        // ascending order, so the list is sorted by stored value.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            m_humidityCombo->addItem(
                StringHelpers::FormatMeasuringValueWithUnit(it.value(), Units::Humidity, units, 1, true), it.key());
    }
    // The percentage must be one of the map's keys, not a display value; otherwise nothing is
    // selected.
    m_humidityCombo->setCurrentIndex(m_humidityCombo->findData(percent, Qt::UserRole, Qt::MatchExactly));
}

// Takes the kelvin value from the item, not from its text, so the displayed unit and its rounding
// have no influence on what is stored.
void ProjectSettingsDialog::OnTemperatureChanged(int cbxIndex)
{
    m_temperature.Set(m_temperatureCombo->itemData(cbxIndex).toDouble());
}

// Reads the stored humidity value that setHumidity attached to the item, which may differ from the
// number shown.
void ProjectSettingsDialog::OnHumidityChanged(int cbxIndex)
{
    m_humidity.Set(m_humidityCombo->itemData(cbxIndex).toDouble());
}

// Saves the units chosen in the dialog, even if they have not been confirmed with OK. Both units
// go into one call, so the default for one cannot be set here without the other.
void ProjectSettingsDialog::OnBtnUnitsDefaultClicked()
{
    const QSharedPointer<ProjectSettings> settings = GetSettings();
    if (!settings)
        return;
    settings->SetMeasuringUnitsDefault(m_measuringUnits.value, m_temperatureUnit.value);
    WriteUserSettings();
}

// Saves the pending start mode and naming mode together as defaults, then writes them out. Without
// settings nothing is changed.
void ProjectSettingsDialog::OnBtnVeloxProjectDefaultClicked()
{
    const QSharedPointer<ProjectSettings> settings = GetSettings();
    if (!settings)
        return;
    settings->SetVeloxProjectStartModeDefault(m_veloxStartMode.value);
    settings->SetAmplifierNamingModeDefault(m_amplifierNamingMode.value);
    WriteUserSettings();
}

// Saves the pending switch state, humidity and temperature as defaults. Temperature and humidity
// are stored even if air absorption is off, the temperature in kelvin. While Murmora is on, the
// switch is locked on, so the saved default is then on as well.
void ProjectSettingsDialog::OnBtnAirAbsorptionDefaultClicked()
{
    const QSharedPointer<ProjectSettings> settings = GetSettings();
    if (!settings)
        return;
    settings->SetAirAbsorptionDefault(m_airAbsorption.value);
    settings->SetHumidityDefault(m_humidity.value);
    settings->SetTemperatureDefault(m_temperature.value);
    WriteUserSettings();
}
} // namespace Trevalo
