/*
 * Checks the use count as references are made, copied, reset and destroyed.
 */
#include "core/ResourceRef.h"

#include "catalog/Resource.h"

#include <gtest/gtest.h>

TEST(ResourceRef, CountsReferencesAndNeverDeletes)
{
    Resource resource;
    {
        ResourceRef empty;
        ResourceRef a(&resource);
        ResourceRef b = a;
        EXPECT_EQ(resource.useCount, 2);
        b.Reset();
        EXPECT_EQ(resource.useCount, 1);
    }
    // Leaving the block releases a; b was already empty.
    EXPECT_EQ(resource.useCount, 0);
}
