#include "Venue/UI/RoomSettingsWidget.h"

#include "Application/Controller/ApplicationInstance.h"
#include "Venue/Data/RoomObject.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace
{
QString KindName(kelvon::Venue::RoomObjectType type)
{
    switch (type)
    {
    case kelvon::Venue::Trapezoidal:
        return RoomSettingsWidget::tr("Quadrangular");
    case kelvon::Venue::Circular:
        return RoomSettingsWidget::tr("Arc segment");
    case kelvon::Venue::Ellipsoidal:
        return RoomSettingsWidget::tr("Superelliptic");
    case kelvon::Venue::Cuboid:
        return RoomSettingsWidget::tr("Cuboid");
    case kelvon::Venue::Group:
        return RoomSettingsWidget::tr("Group");
    case kelvon::Venue::Triangular:
        return RoomSettingsWidget::tr("Triangular");
    default:
        return QString();
    }
}
} // namespace

RoomSettingsWidget::RoomSettingsWidget(
    ApplicationExtended_Interface* application, QUndoStack* undoStack, QWidget* parent)
    : QWidget(parent), m_application(application), m_undoStack(undoStack)
{
    setObjectName(QStringLiteral("roomSettingsWidget"));
    setProperty("customStyle", QStringLiteral("widgetKelvonDefault"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblRoomSettingsSummary"));
    m_summary->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    m_summary->setWordWrap(true);
    m_summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Name, origin and rotation: room for them before the first selection.
    m_summary->setMinimumHeight(4 * m_summary->fontMetrics().lineSpacing());
    layout->addWidget(m_summary);
    layout->addStretch(1);
    UpdateSummary();
}

void RoomSettingsWidget::SetSelectedRoomObjects(const QList<RoomObject*>& elements)
{
    for (RoomObject* element : m_elements)
        if (element)
            disconnect(element, nullptr, this, nullptr);
    m_elements = elements;
    for (RoomObject* element : m_elements)
    {
        connect(element, &RoomObject::GeometryChanged, this, &RoomSettingsWidget::UpdateSummary);
        connect(element, &RoomObject::Changed, this, &RoomSettingsWidget::UpdateSummary);
        connect(element, &QObject::destroyed, this, [this, element]() {
            m_elements.removeAll(element);
            UpdateSummary();
        });
    }
    UpdateSummary();
}

void RoomSettingsWidget::UpdateWidgetToMeasuringSystem(bool)
{
    UpdateSummary();
}

QString RoomSettingsWidget::GetSummary() const
{
    return m_summary->text();
}

void RoomSettingsWidget::UpdateSummary()
{
    if (m_elements.isEmpty())
    {
        m_summary->setText(tr("No element selected."));
        return;
    }
    if (m_elements.size() > 1)
    {
        m_summary->setText(tr("%n elements selected.", nullptr, m_elements.size()));
        return;
    }
    const RoomObject* element = m_elements.first();
    const bool imperial = ApplicationInstance::GetMeasuringUnits() == Units::Imperial;
    const double factor = imperial ? 1.0 / 0.3048 : 1.0;
    const QString unit = imperial ? QStringLiteral("ft") : QStringLiteral("m");
    const Point origin = element->GetOrigin();
    m_summary->setText(tr("%1 (%2)\nP0: %3, %4, %5 %6\nRotation: %7°")
                           .arg(element->GetName(), KindName(element->GetObjectType()))
                           .arg(origin.x() * factor, 0, 'f', 2)
                           .arg(origin.y() * factor, 0, 'f', 2)
                           .arg(origin.z() * factor, 0, 'f', 2)
                           .arg(unit)
                           .arg(element->GetRotationZ(), 0, 'f', 1));
}
