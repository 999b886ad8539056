#pragma once

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"

class VenueManager;

// The venue of the application's open project, or null: the venue the
// page's panels and tables build their steps for.
inline VenueManager* CurrentVenue(const ApplicationExtended_Interface* application)
{
    const Project_Interface* project = application ? application->GetProject() : nullptr;
    return project ? project->GetVenueManager() : nullptr;
}
