/*
 * Each number comes from stepping this generator's own seed through Platform::StepRand.
 */
#include "Fulcra/Math/CRandom.h"

#include "Platform/System/Rand.h"

int CRandom::Next() { return Platform::StepRand(m_nSeed); }
