// Turns a blade count into the arguments of the kind's indexed, instanced, indirect draw: the
// kind's indices per blade, the count held to the buffer's capacity, then zeros. The count comes
// copied into the constants, or (kParallels) from the count buffer the generation kept.
RWStructuredBuffer<uint> arguments : register(u0);

#if kParallels
StructuredBuffer<uint> bladeCount : register(t0);
#else
cbuffer GrassCount : register(b1)
{
    uint gBladeCount;
    uint gCountSpare0;
    uint gCountSpare1;
    uint gCountSpare2;
};
#endif

uint Count()
{
#if kParallels
    return bladeCount[0];
#else
    return gBladeCount;
#endif
}

void Write(uint indices, uint capacity)
{
    arguments[0] = indices;
    arguments[1] = min(Count(), capacity);
    arguments[2] = 0;
    arguments[3] = 0;
    arguments[4] = 0;
}

[numthreads(1, 1, 1)]
void CS0(uint3 id : SV_DispatchThreadID)
{
    Write(18, 10000);
}

[numthreads(1, 1, 1)]
void CS1(uint3 id : SV_DispatchThreadID)
{
    Write(6, 200000);
}

[numthreads(1, 1, 1)]
void CS(uint3 id : SV_DispatchThreadID)
{
    Write(18, 10000);
}
