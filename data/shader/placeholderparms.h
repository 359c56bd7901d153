// The constant block of a placeholder: PLACEHOLDER_CONSTANTS float4 values when the slot has one.
#ifdef PLACEHOLDER_CONSTANTS
cbuffer Parms : register(b1)
{
    float4 parms[PLACEHOLDER_CONSTANTS];
};
#define PLACEHOLDER_SCALE parms[0].x
#else
#define PLACEHOLDER_SCALE 1
#endif
