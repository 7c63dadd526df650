#pragma once

// Files the contact list page, its details pane and the contact editor for the contact class.
void RegisterContactModule();
