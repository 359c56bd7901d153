#pragma once

// The light batches of one strip or string light; an owning list deletes them with itself.
#include <cstddef>
#include <vector>

struct StripLightBatch;

class StripLightBatchList
{
public:
    explicit StripLightBatchList(bool owns = true) : ownsBatches(owns) {}
    ~StripLightBatchList();
    StripLightBatchList(const StripLightBatchList&) = delete;
    StripLightBatchList& operator=(const StripLightBatchList&) = delete;

    // Deletes every batch; the vector keeps its capacity.
    void Clear();
    bool Empty() const { return batches.empty(); }
    size_t Size() const { return batches.size(); }

    std::vector<StripLightBatch*> batches;
    bool ownsBatches;
};
