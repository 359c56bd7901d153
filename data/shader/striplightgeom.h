// The strip light's box: the unit cube placed by the record's volume matrix.
#ifndef STRIPLIGHTGEOM_H
#define STRIPLIGHTGEOM_H
#endif
