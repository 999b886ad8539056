#pragma once

#include "Common/Controller/ApplicationExtended_Interface.h"

#include <QWidget>

class C3dPlotMappingViewWidget;
class PushButtonTrevalo;
class ViewManager;

// The small 3D view of the venue in the left dock: the venue and the
// sources as solid bodies without an SPL mapping, and below it the four
// buttons that turn the view to look from the top, the side, the end or
// isometrically. The view settings are those the view manager keeps for
// the patch view. GUI thread only.
class C3dVenueViewWidget : public QWidget
{
    Q_OBJECT

public:
    // Without an application the widget stays empty.
    C3dVenueViewWidget(ApplicationExtended_Interface* application, QWidget* parent);

    void SetupUi();
    // Any value resets the camera; the four directions are also stored.
    void SetViewDirection(ApplicationExtended_Interface::ViewDirection direction);

    C3dPlotMappingViewWidget* GetMappingView() const { return m_mappingView; }

public slots:
    void OnVenueReset();
    void OnDayModeChanged(bool dayMode);
    void OnViewPortButtonTopClicked();
    void OnViewPortButtonEndClicked();
    void OnViewPortButtonSideClicked();
    void OnViewPortButtonIsoClicked();

private:
    ViewManager* Views() const;

    ApplicationExtended_Interface* m_application = nullptr;
    C3dPlotMappingViewWidget* m_mappingView = nullptr;
    QWidget* m_buttonBar = nullptr;
    PushButtonTrevalo* m_topButton = nullptr;
    PushButtonTrevalo* m_sideButton = nullptr;
    PushButtonTrevalo* m_endButton = nullptr;
    PushButtonTrevalo* m_isoButton = nullptr;
};
