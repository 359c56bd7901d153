// Shared by the lit passes: how a stored surface colour becomes linear reflectance.
#ifndef PBR_H
#define PBR_H

// The colour target is sRGB: its reads arrive linear already.
float3 LinearFromStored(float3 c)
{
    return c;
}

#endif
