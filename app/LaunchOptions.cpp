/*
 * Keeps the single set of launch options, built on first use.
 */
#include "app/LaunchOptions.h"

LaunchOptions& GetLaunchOptions()
{
    static LaunchOptions options;
    return options;
}
