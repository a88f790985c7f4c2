Satellite: ALPHA
MaxPhase: 256
Mode: B (0-255) U: 435.030-435.050 D: 145.950-145.970 R M: USB
Mode: FM (0-255) U: 145.990 D: 437.800 M: FM T: 67.0

