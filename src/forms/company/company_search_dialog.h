#pragma once

namespace zan {

class Registry;
class Workspace;

/// Asks for a table and a filter, searches every company of the year, and shows the hits.
void runCompanySearch(Workspace& workspace, const Registry& registry, int year);

} // namespace zan
