#include "hardscape/regions/RegionServices.h"

RegionServices& GetRegionServices()
{
    static RegionServices services;
    return services;
}
