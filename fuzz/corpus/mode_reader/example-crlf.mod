; Transponder modes of the example satellites, by orbit phase.
; Phase 0 is perigee; MaxPhase is the number of phase units in one orbit.

Satellite: OSPREY-2
MaxPhase: 256
Mode: FM (0-255) U: 145.990 D: 437.800

Satellite: LARK-7
MaxPhase: 256
Mode: B (0-255) U: 435.250 D: 145.950 R

Satellite: HERON-3
MaxPhase: 256
Mode: Off (236-15)
Mode: B (16-150) U: 435.350 D: 145.875 R
Mode: JL (151-199) U: 1269.600 D: 435.900
Mode: S (200-235) U: 435.600 D: 2400.700

Satellite: TERN-9
MaxPhase: 128
Mode: FM (100-40) U: 145.850 D: 435.350
Mode: Off (41-99)

Satellite: PETREL-1
MaxPhase: 256
Mode: NB (0-255) U: 2400.250 D: 10489.750

