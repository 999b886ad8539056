/*
 * Declares the widget that ties the required-space diagram to the current selection. Callers steer
 * it through SelectSource or SetMainArray; both end in a new layout, so no separate Update is
 * needed after them.
 */
#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSharedPointer>
#include "SharedViews/UI/DiagramHostWidget.h"

class ApplicationExtended_Interface;
class MainArrayController;
class QPainter;
class RequiredSpaceDiagramWidget;
class SourceGroup_Abstract;

// The host of the required-space plan: follows the first selected source
// group (a main array, or nothing), fits the shown rectangle to the array's
// rigging, cabinets and cart outriggers, draws the metre scales and prints
// the pair.
class RequiredSpaceWidget : public DiagramHostWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor DiagramBackgroundColor READ DiagramBackgroundColor WRITE SetDiagramBackgroundColor)
    Q_PROPERTY(QColor DiagramFrameColor READ DiagramFrameColor WRITE SetDiagramFrameColor)
    Q_PROPERTY(QColor ScaleColor READ ScaleColor WRITE SetScaleColor)
    Q_PROPERTY(QColor ForemostCabinetColor READ ForemostCabinetColor WRITE SetForemostCabinetColor)
    Q_PROPERTY(QColor LastCabinetColor READ LastCabinetColor WRITE SetLastCabinetColor)
    Q_PROPERTY(QColor LastFrameColor READ LastFrameColor WRITE SetLastFrameColor)
    Q_PROPERTY(bool ShowGrid READ ShowGrid WRITE SetShowGrid)

public:
    RequiredSpaceWidget(ApplicationExtended_Interface* application, QWidget* parent = nullptr);
    ~RequiredSpaceWidget() override;

    void Update();
    void SelectSource(QSharedPointer<SourceGroup_Abstract> group);
    // An empty pointer is allowed and clears the view.
    void SetMainArray(QSharedPointer<MainArrayController> mainArray);
    // Reads the widget's size as well as the array, so its result holds only for the current size.
    void CalculateLayout() override;

    QColor ForemostCabinetColor() const;
    void SetForemostCabinetColor(const QColor& color);
    QColor LastCabinetColor() const;
    void SetLastCabinetColor(const QColor& color);
    QColor LastFrameColor() const;
    void SetLastFrameColor(const QColor& color);

    // The diagram stays owned by this widget; callers must not delete it.
    RequiredSpaceDiagramWidget* GetDiagram() const { return m_diagram; }

public slots:
    void OnDayModeChanged(bool dayMode) override;
    // Only the first entry of the list counts, and an empty list clears the view.
    void OnSourcesSelected(const QList<QSharedPointer<SourceGroup_Abstract>>& selectedSources);
    void OnApplicationReset();
    void OnMechanicsChanged();

protected:
    DiagramFrame::Scales MakeScales() const override;
    void OnDiagramForegroundChanged(const QColor& color) override;

private:
    // Created in the constructor as a child widget, so Qt's parent deletes it.
    RequiredSpaceDiagramWidget* m_diagram;
    // The shared pointer keeps the shown array alive until SetMainArray replaces it, so its signal
    // can still be disconnected then.
    QSharedPointer<MainArrayController> m_mainArray;
};
