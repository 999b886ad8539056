#pragma once

#include "SharedViews/UI/DiagramHostWidget.h"

#include <QColor>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class MainArrayController;
class RiggingDiagramWidget;

// What the hosts of the array view and the flying-hardware details share:
// both show the first selected source group when it is a main array, follow
// the selection, every array's mechanics, pick points and cabinet
// selection, and label their metre scales with a decimal below 5 m.
class RiggingViewHost : public DiagramHostWidget
{
    Q_OBJECT

public:
    void Update();
    void ConnectSignals(MainArrayController* mainArray) const;

    QColor PickpointColor() const;
    void SetPickpointColor(const QColor& color);
    QColor CenterOfGravityColor() const;
    void SetCenterOfGravityColor(const QColor& color);
    QColor GetGrabLinkColor() const;
    void SetGrabLinkColor(const QColor& color);
    void SetCompressedModeSetup(bool on);
    bool GetCompressedModeSetup() const;

public slots:
    void OnMainArrayAdded(const QSharedPointer<MainArrayController>& pMainArray);
    void OnMainArrayChanged();
    void OnApplicationReset();
    void OnSourcesSelected();

protected:
    RiggingViewHost(ApplicationExtended_Interface* application, QWidget* parent, RiggingDiagramWidget* diagram);

    RiggingDiagramWidget* RiggingDiagram() const { return m_riggingDiagram; }
    DiagramFrame::Scales MakeScales() const override;
    void OnDiagramForegroundChanged(const QColor& color) override;

    bool m_compressedModeSetup = false;

private:
    RiggingDiagramWidget* m_riggingDiagram;
};
