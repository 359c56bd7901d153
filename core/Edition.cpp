/*
 * Looks up help topics in the running program's edition constants; a topic missing from an
 * existing map answers 0, not itself.
 */
#include "core/Edition.h"

int EditionHelpTopic(int designerTopic)
{
    const Edition& edition = TheEdition();
    if (!edition.helpTopicMap)
        return designerTopic;
    for (int i = 0; i < edition.helpTopicMapSize; ++i)
        if (edition.helpTopicMap[i][0] == designerTopic)
            return edition.helpTopicMap[i][1];
    return 0;
}

int GeneralHelpTopic(size_t designObjects)
{
    const Edition& edition = TheEdition();
    return designObjects <= size_t(edition.fewObjectsHelpMax) ? edition.fewObjectsHelpTopic : 0;
}
