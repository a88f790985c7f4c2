Satellite: DEMO-2
MaxPhase: 100
Mode: V (10-60) U: 145.900 D: 435.100 R
Mode: Off (61-9)
