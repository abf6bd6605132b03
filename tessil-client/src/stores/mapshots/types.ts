/** A mapshot: a picture of part of a map with the view it was taken at, as the service keeps it. */

export interface MapshotPositions {
  /** The dragged box in window pixels. */
  boxWidth: number;
  boxHeight: number;
  /** The negated map point under the box's centre. */
  canvasPosition: { x: number; y: number };
}

export interface IMapshot {
  /** Used in request paths and for every comparison. */
  id: string;
  /** The same record's storage identifier; renaming is refused without it. */
  _id?: string;
  createdAt?: string;
  updatedAt?: string;
  timestamp?: string;
  is_public: boolean;
  map_id: string;
  /** The map's name when the mapshot was taken. */
  map_name: string;
  name: string;
  positions: MapshotPositions;
  s3_url: string;
  user_id?: string;
  /** The viewport's zoom when the mapshot was taken. */
  zoomLevel: number;
}

/** Where a new mapshot goes in a sequence: its identifier and the step index. */
export interface MapshotSequencePlacement {
  id: string;
  position: number;
}

/** The record sent with the picture; its fields in this order. */
export interface MapshotUploadData {
  name: "Mapshot";
  zoomLevel: number;
  positions: MapshotPositions;
  map_id: string;
  map_name: string;
  is_public: false;
  sequence?: MapshotSequencePlacement;
}

/** What the mapshot dialog shows: the open map's mapshots, the same while choosing for a sequence, or the active sequence's steps. */
export type MapshotVariant = "mapshotsTakenOnThisMap" | "mapshotsTakenOnThisMapSelection" | "mapshotSequenceOverview";

/** One step of a sequence; answers serve the mapshot whole, requests send its `id` in `mapshot_id`. */
export interface MapshotSequenceItem {
  mapshot_id: IMapshot;
  /** The step's index in its sequence; stepping reads it as one. */
  position: number;
  _id?: string;
}

/** A named, ordered list of mapshots, stepped through like slides. */
export interface MapShotSequence {
  id: string;
  _id?: string;
  name: string;
  mapshots: MapshotSequenceItem[];
  is_public?: boolean;
  user_id?: string;
  createdAt?: string;
  updatedAt?: string;
  __v?: number;
}

/** A step as a request sends it: the mapshot's id, and its index when the order is chosen. */
export interface MapshotSequenceStepRequest {
  mapshot_id: string;
  position?: number;
}
